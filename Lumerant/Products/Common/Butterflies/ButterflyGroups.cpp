#include "Common/Butterflies/ButterflyGroups.h"

#include <CSceneLoader.h>
#include <CTuningControlListener.h>
#include <SceneGraphUtil.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace
{
constexpr int kWarmUpSeconds = 30;
}

void ButterflyGroups::Create(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    CSceneLoader().Load("Butterflies.SSS", sceneManager);
    m_Anchors = FindSceneNodes("Dummy_butterfly.*", nullptr, sceneManager);
    m_Groups.resize(m_Anchors.size());
    SetUpGroups(sceneManager, tuning);
    Update();
    for (int second = 0; second < kWarmUpSeconds; ++second)
    {
        m_Clock.elapsed += 1.0f;
        Update();
    }
}

void ButterflyGroups::SetUpGroups(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    const char* area[] = {"Butterflyarea_center01", "Butterflyarea_height01", "Butterflyarea_radius01"};
    for (const char* name : area)
    {
        if (!sceneManager->hasSceneNode(name))
            return;
    }
    const Ogre::Vector3 centre = sceneManager->getSceneNode(area[0])->_getDerivedPosition();
    const float height = 2.0f * centre.distance(sceneManager->getSceneNode(area[1])->_getDerivedPosition());
    const float radius = centre.distance(sceneManager->getSceneNode(area[2])->_getDerivedPosition());

    const CTuningControlListener values(tuning);
    auto read = [&values](const std::string& name, float defaultValue) {
        return values.GetParameter("Butterflies." + name, defaultValue);
    };
    for (size_t i = 0; i < m_Groups.size(); ++i)
    {
        Butterflies& group = m_Groups[i];
        group.m_Scale = read("Scale", 1.0f);
        const int number = static_cast<int>(read("Number", 2.0f));
        group.m_NoiseFrequency = Ogre::Vector3(read("Frequency.x", 1.0f), read("Frequency.y", 1.0f),
                                               read("Frequency.z", 1.0f));
        group.SetOffsetAmplitude(read("Strength.x", 1000.0f), read("Strength.y", 1000.0f),
                                 read("Strength.z", 1000.0f));
        group.m_SpeedFrom = read("Speed.From", 3000.0f);
        group.m_SpeedTo = read("Speed.To", 6000.0f);
        group.m_NextIntervalFrom = read("TimeNext.From", 5.0f);
        group.m_NextIntervalTo = read("TimeNext.To", 10.0f);
        group.m_AnimationSpeedFrom = read("AnimationSpeed.From", 2.0f);
        group.m_AnimationSpeedTo = read("AnimationSpeed.To", 4.0f);
        group.m_FadeTime = read("TransparentTime", 7.0f);
        group.m_Centre = centre;
        group.m_Radius = radius;
        group.m_Height = height;
        group.Init(sceneManager, m_Anchors[i], number);
    }
}

void ButterflyGroups::Update()
{
    m_Clock.Advance();
    for (Butterflies& group : m_Groups)
        group.Update(m_Clock.elapsed);
}
