// The haunted watermill's sounds: the watermill's heard from far away, the
// wind over the graves, the frogs, the cauldron and its torch, the skeletons'
// voices, and ravens, owls and wolves calling from their places.
#include "Villages/Watermill/Crowmantle.h"

#include <BASSLibrary.h>
#include <OgreBASSSound.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace
{
constexpr float kCrowmantleSoundsFar = 1000000.0f;
constexpr int kSkeletonVoices = 8;
constexpr int kRavens = 6;
constexpr int kOwls = 6;
constexpr int kWolves = 3;
}

void Crowmantle::InitSounds()
{
    // Heard across the whole valley, whatever the values say.
    for (const char* far : {"Sounds.River1.MaxDistance", "Sounds.River2.MaxDistance", "Sounds.River3.MaxDistance",
                            "Sounds.Waterfall.MaxDistance"})
        tuning.SetParameter(far, kCrowmantleSoundsFar);
    WatermillBase::InitSounds();
    if (!soundManager)
        return;
    LoadLoop("tombstones", "Graveyard_Wind.ogg", "Tombstones01", "Sounds.Tombstones.MinDistance");
    LoadLoop("frogs", "FrogsLakeNight.ogg", "Dummy_sound_frogs01", "Sounds.Frogs.MinDistance");
    // The torch burns beside the cauldron and is heard from there.
    if (sceneManager->hasSceneNode("Dummy_cauldron01"))
    {
        LoadLoop("cauldron", "cauldron01.ogg", "Dummy_cauldron01", "Sounds.Cauldron.MinDistance");
        LoadLoop("torch", "torch01.ogg", "Dummy_cauldron01", "Sounds.Torch.MinDistance");
    }
    const float skeletonNear = GetParameter("Sounds.Skeleton.MinDistance", 0.0f);
    for (int i = 1; i <= kSkeletonVoices; ++i)
    {
        const std::string name = FormatString("skeleton%.2i", i);
        // A voice whose file is missing keeps its place as null: the draws stay as they are.
        OgreBASS::CSound* voice = LoadSound(name, name + ".ogg", false, true);
        if (voice)
            voice->Set3DRange(skeletonNear, kCrowmantleSoundsFar);
        m_skeletonSounds.Add(voice);
    }
    LoadGroup(m_ravenSounds, "Dummy_sound_ravens.*", "Sounds.Raven.");
    LoadGroup(m_owlSounds, "Dummy_sound_owl.*", "Sounds.Owl.");
    for (int i = 1; i <= kRavens || i <= kOwls; ++i)
    {
        if (i <= kRavens)
            AddToGroup(m_ravenSounds, FormatString("Raven_0%i", i), "Sounds.Raven.");
        if (i <= kOwls)
            AddToGroup(m_owlSounds, FormatString("Owl_%i", i), "Sounds.Owl.");
    }
    LoadGroup(m_wolfSounds, "Dummy_sound_wolf.*", "Sounds.Wolf.");
    for (int i = 1; i <= kWolves; ++i)
        AddToGroup(m_wolfSounds, FormatString("Wolf_0%i", i), "Sounds.Wolf.");
    AddParameterLink("Sounds.RolloffFactor", [](float factor) {
        BASS_Set3DFactors(-1.0f, factor, -1.0f);
        BASS_Apply3D();
    });
}

std::vector<CRandomSoundGroup*> Crowmantle::getSoundGroups()
{
    return {&m_ravenSounds, &m_owlSounds, &m_wolfSounds};
}

void Crowmantle::LoadLoop(const char* name, const char* file, const char* node, const char* nearParameter)
{
    if (!sceneManager->hasSceneNode(node))
        return;
    OgreBASS::CSound* sound = LoadSound(name, file, true, true);
    if (!sound)
        return;
    sound->Set3DPositionAndRange(sceneManager->getSceneNode(node)->_getDerivedPosition(),
                                 GetParameter(nearParameter, 0.0f), kCrowmantleSoundsFar);
    sounds.push_back(sound);
}

void Crowmantle::LoadGroup(CRandomSoundGroup& group, const char* nodes, const std::string& prefix)
{
    for (Ogre::SceneNode* node : FindSceneNodes(nodes, sceneManager->getRootSceneNode(), sceneManager))
        group.AddPosition(node);
    // The interval first: the voices draw their first waits from it.
    group.m_minTime = GetParameter(prefix + "MinTime", 0.0f);
    group.m_maxTime = GetParameter(prefix + "MaxTime", 0.0f);
    group.SetVoiceCount(static_cast<int>(GetParameter(prefix + "NumSimultaneousSounds", 0.0f)));
    group.m_minLoops = 1;
    // Below 1 (the default 0) a call plays once.
    group.m_maxLoops = static_cast<int>(GetParameter(prefix + "MaxLoopRange", 0.0f));
}

void Crowmantle::AddToGroup(CRandomSoundGroup& group, const std::string& name, const std::string& prefix)
{
    OgreBASS::CSound* sound = LoadSound(name, name + ".ogg", false, true);
    if (!sound)
        return;
    sound->Set3DRange(GetParameter(prefix + "MinDistance", 0.0f), kCrowmantleSoundsFar);
    group.AddSound(sound);
}
