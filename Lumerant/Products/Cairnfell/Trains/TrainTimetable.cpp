#include "Cairnfell/Trains/TrainTimetable.h"

#include <EngineLog.h>
#include <NodeObject.h>
#include <Object.h>
#include <ObjectManager.h>
#include <OgreBASSSound.h>
#include <RandomGenerators.h>
#include <SceneGraphUtil.h>

#include <OgreMath.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <cmath>
#include <regex>

namespace Cairnfell3D
{
void TrainTimetable::Create(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    SetTuningControl(tuning);
    const std::string firstNodes = R"((Train_(\d+))+_01)";
    const std::regex first(firstNodes);
    for (Ogre::SceneNode* node : FindSceneNodes(firstNodes, nullptr, sceneManager))
    {
        std::smatch match;
        const std::string name = node->getName();
        if (std::regex_match(name, match, first))
            AddTrain(sceneManager, tuning, match[1].str(), match[2].str());
    }
    m_Trains.m_LastIndex = -1;
    const float latest = GetParameter("Train.InitialTimeoutMax", 60.0f);
    const float earliest = GetParameter("Train.InitialTimeoutMin", 30.0f);
    m_Clock.Restart(Wait(earliest, latest));
}

void TrainTimetable::AddTrain(Ogre::SceneManager* sceneManager, TuningControl* tuning, const std::string& name,
                              const std::string& number)
{
    TrainRecord train;
    for (Ogre::SceneNode* part : FindSceneNodes(name + "_[0-9]+", nullptr, sceneManager))
        train.objects.push_back(ObjectManager::getSingleton().GetNodeObject(part));
    const std::string smokeName = "Dummy_train_smoke_" + number + "_";
    const std::regex smokePattern(smokeName + R"((\d+))");
    Ogre::SceneNode* front = sceneManager->getSceneNode(name + "_01");
    for (Ogre::SceneNode* dummy : FindSceneNodes(smokeName + R"((\d+))", front, sceneManager))
    {
        std::smatch match;
        const std::string dummyName = dummy->getName();
        std::regex_match(dummyName, match, smokePattern);
        auto smoke = std::make_shared<Smoke::CParticleSystem>();
        smoke->renderer.sceneManager = sceneManager;
        smoke->renderer.enabled = true;
        smoke->emitter.axis = Ogre::Vector3::UNIT_Z;
        smoke->emitter.node = dummy;
        smoke->AddParametersToTuningControl("Train.Smoke" + match[1].str(), tuning);
        train.smokes.push_back(smoke);
    }
    m_Trains.Add(train);
}

float TrainTimetable::Wait(float from, float to)
{
    return -(from + RandomFloat(0.0f, 1.0f) * (to - from));
}

void TrainTimetable::Update(OgreBASS::CSound* sound)
{
    if (m_Trains.m_Items.empty())
        return;
    m_Clock.Advance();
    if (m_Clock.elapsed > 0.0f)
        Start();
    if (m_Current && sound)
        RangeSound(*sound);
}

void TrainTimetable::Start()
{
    const int index = m_Trains.PickIndex();
    m_Trains.m_LastIndex = index;
    ++m_Trains.m_UseCounts[index];
    m_Current = &m_Trains.m_Items[index];

    const float speed = GetParameter("Train.AnimSpeed", 1.0f);
    for (Object* object : m_Current->objects)
        object->StartAnimation(0, object->GetAnimationEnd(), 0.0f, speed, 1, true, false);

    float wait = Wait(GetParameter("Train.TimeoutMin", 30.0f), GetParameter("Train.TimeoutMax", 60.0f));
    // A train that does not move has no run to wait for: the pause alone keeps the trains coming.
    if (speed > 0.0f && !m_Current->objects.empty())
        wait -= static_cast<float>(m_Current->objects.front()->GetAnimationEnd()) / (speed * 1000.0f);
    else if (!m_StillSpeedLogged)
    {
        m_StillSpeedLogged = true;
        LogEngineMessage("Trains: Train.AnimSpeed is not above 0; the wait leaves the run out.");
    }
    m_Clock.elapsed = wait;
}

void TrainTimetable::RangeSound(OgreBASS::CSound& sound) const
{
    if (m_Current->objects.empty())
        return;
    const Ogre::SceneNode* node = sound.GetNode();
    const Ogre::Vector3 at = node ? node->_getDerivedPosition() : sound.Get3DPosition();
    const float distance = at.distance(m_Current->objects.front()->GetWorldPosition());
    const float far = GetParameter("Sounds.Train.MaxSceneDistance", 1000.0f);
    const float falloff =
        far > distance ? std::sin(Ogre::Math::HALF_PI - Ogre::Math::HALF_PI * distance / far) : 0.0f;
    sound.Set3DRange(GetParameter("Sounds.Train.MinDistance", 0.0f) * falloff,
                     GetParameter("Sounds.Train.MaxDistance", 0.0f));
}
}
