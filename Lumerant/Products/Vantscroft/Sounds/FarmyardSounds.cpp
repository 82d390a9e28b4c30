#include "Vantscroft/Sounds/FarmyardSounds.h"

#include <BASSLibrary.h>
#include <BaseApplication.h>
#include <EngineLog.h>
#include <OgreBASSSound.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <string>

namespace Vantscroft3D
{
namespace
{
constexpr float kSilentDistance = 100000.0f;
const char* const kRoosterNode = "Cicken_Dummy_anim01";

// One-shot 3D samples "<stem><n>.ogg", each named by its file.
void AddNumbered(BaseApplication& scene, CRandomSoundGroup& group, const char* stem, int first, int last)
{
    for (int n = first; n <= last; ++n)
    {
        const std::string file = stem + std::to_string(n) + ".ogg";
        group.AddSound(scene.LoadSound(file, file, false, true));
    }
}

void SetRange(CRandomSoundGroup& group, float minDistance)
{
    for (OgreBASS::CSound* sample : group.m_sounds.m_Items)
        sample->Set3DRange(minDistance, kSilentDistance);
}
}

void FarmyardSounds::Load(BaseApplication& scene)
{
    if (!scene.initSoundManager())
        return;
    SetTuningControl(&scene.tuning);
    scene.music = scene.LoadSound("music", "music01.ogg", true, false);
    AddSqueaks(scene);
    AddPositions(scene.sceneManager);
    AddSamples(scene);

    // Set while both bounds are 0, so that every group calls at its first update.
    for (CRandomSoundGroup* group : Groups())
        group->SetVoiceCount(1);
    const struct
    {
        CRandomSoundGroup* group;
        const char* name;
    } groups[] = {{&m_Rooster, "Rooster"}, {&m_Chickens, "Chicken"}, {&m_Ducks, "Duck"}, {&m_Swans, "Swan"}};
    for (const auto& entry : groups)
    {
        const std::string prefix = std::string("Sounds.") + entry.name;
        entry.group->m_maxTime = GetParameter(prefix + ".TimeMax", 0.0f);
        entry.group->m_minTime = GetParameter(prefix + ".TimeMin", 0.0f);
    }
    for (const auto& entry : {groups[0], groups[1], groups[3], groups[2]})
        SetRange(*entry.group, GetParameter(std::string("Sounds.") + entry.name + ".MinDist", 0.0f));

    AddParameterLink("Sounds.RolloffFactor", [](float factor) {
        BASS_Set3DFactors(-1.0f, factor, -1.0f);
        BASS_Apply3D();
    });
}

void FarmyardSounds::Update(bool soundsEnabled)
{
    if (!soundsEnabled)
        return;
    for (OgreBASS::CSound* squeak : m_Squeaks)
    {
        if (!squeak->IsPlaying())
            squeak->Play(false);
    }
}

void FarmyardSounds::AddSqueaks(BaseApplication& scene)
{
    // Each squeak loops with the other ambient sounds where its rotor turns;
    // a scene without the rotor plays without its squeak.
    const float minDistance = GetParameter("Sounds.Rotor.MinDist", 0.0f);
    for (const char* rotor : {"Rotor01", "Rotor04"})
    {
        if (!scene.sceneManager->hasSceneNode(rotor))
        {
            LogEngineMessage(FormatString("Vantscroft: no node %s, its squeak stays silent.", rotor));
            continue;
        }
        OgreBASS::CSound* squeak = scene.LoadSound(MakeUniqueName("squeak"), "sq_1.ogg", true, true);
        if (!squeak)
            continue;
        Ogre::SceneNode* node = scene.sceneManager->getSceneNode(rotor);
        squeak->SetNode(node);
        squeak->Set3DPositionAndRange(node->_getDerivedPosition(), minDistance, kSilentDistance);
        scene.sounds.push_back(squeak);
        m_Squeaks.push_back(squeak);
    }
}

void FarmyardSounds::AddPositions(Ogre::SceneManager* sceneManager)
{
    Ogre::SceneNode* rooster = sceneManager->hasSceneNode(kRoosterNode) ? sceneManager->getSceneNode(kRoosterNode)
                                                                         : nullptr;
    if (rooster)
        m_Rooster.AddPosition(rooster);
    for (Ogre::SceneNode* node : FindSceneNodes("Cicken_Dummy_anim[0-9]{2}", nullptr, sceneManager))
    {
        if (node != rooster)
            m_Chickens.AddPosition(node);
    }
    for (Ogre::SceneNode* node : FindSceneNodes("Duck_Dummy[0-9]{2}", nullptr, sceneManager))
        m_Ducks.AddPosition(node);
    for (Ogre::SceneNode* node : FindSceneNodes("Swan_Dummy[0-9]{2}", nullptr, sceneManager))
        m_Swans.AddPosition(node);
}

void FarmyardSounds::AddSamples(BaseApplication& scene)
{
    m_Rooster.AddSound(scene.LoadSound("rooster", "chick_4.ogg", false, true));
    AddNumbered(scene, m_Chickens, "chick_", 1, 3);
    AddNumbered(scene, m_Ducks, "duck-", 1, 4);
    AddNumbered(scene, m_Swans, "goose-", 1, 4);
}
}
