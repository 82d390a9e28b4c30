// The snowy town's own ambient sounds at dummies of its scene: the two
// waterfalls, the river, the general ambience and every seashore point.
#include "Town/Quessaly/Quessaly.h"

#include <OgreBASSSound.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace
{
struct LocalSound
{
    const char* node;
    const char* file;
    // The range parameters' prefix (the values files spell "Watefall").
    const char* range;
};

const LocalSound kLocalSounds[] = {
    {"Dummy_sound_waterfall_01", "Waterfall_short_01.ogg", "Sounds.WatefallBig."},
    {"Dummy_sound_waterfall_02", "Waterfall01.ogg", "Sounds.WatefallSmall."},
    {"Dummy_sound_river_01", "river_flow_mono.ogg", "Sounds.WatefallRiver."},
    {"Dummy_sound_ambient_01", "ambient_short_01_mono.ogg", "Sounds.Ambient."},
};
}

void Quessaly::InitSounds()
{
    TownBase::InitSounds();
    if (soundManager)
        InitLocalSounds();
}

void Quessaly::InitLocalSounds()
{
    const auto place = [this](Ogre::SceneNode* node, const std::string& name, const std::string& file,
                              const std::string& range) {
        OgreBASS::CSound* sound = LoadSound(name, file, true, true);
        const float maxDistance = GetParameter(range + "MaxDist", 0.0f);
        const float minDistance = GetParameter(range + "MinDist", 0.0f);
        if (!sound)
            return;
        sound->Set3DRange(minDistance, maxDistance);
        sound->SetNode(node);
        sounds.push_back(sound);
    };
    for (const LocalSound& local : kLocalSounds)
    {
        if (sceneManager->hasSceneNode(local.node))
            place(sceneManager->getSceneNode(local.node), local.file, local.file, local.range);
    }
    for (Ogre::SceneNode* node : FindSceneNodes("Dummy_sound_seashore_.*", nullptr, sceneManager))
        place(node, FormatString("seashore_mono_%i", NextUniqueNameNumber()), "seashore_mono.ogg", "Sounds.Seashore.");
}
