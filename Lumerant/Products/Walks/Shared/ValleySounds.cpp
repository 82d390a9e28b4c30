#include "Walks/Shared/ValleySounds.h"

#include "Walks/Shared/WalkSoundGroups.h"

#include <BaseApplication.h>
#include <OgreBASSSound.h>
#include <SceneGraphUtil.h>
#include <TuningControl.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <string>

namespace Walks
{
namespace
{
// A looped positional sound at the node's place, ranged by prefix + "MinDistance" and "MaxDistance".
void AddLoopAtNode(BaseApplication& scene, const std::string& name, const std::string& file, const std::string& node,
                   const std::string& prefix)
{
    if (!scene.sceneManager->hasSceneNode(node))
        return;
    OgreBASS::CSound* loop = scene.LoadSound(name, file, true, true);
    if (!loop)
        return;
    // The farthest distance is read (and, when missing, made) first.
    const float maxDistance = scene.tuning.GetParameter(prefix + "MaxDistance", 0.0f).Value;
    const float minDistance = scene.tuning.GetParameter(prefix + "MinDistance", 0.0f).Value;
    loop->Set3DPositionAndRange(scene.sceneManager->getSceneNode(node)->_getDerivedPosition(), minDistance,
                                maxDistance);
    scene.sounds.push_back(loop);
}

// The woodpeckers knock where their dummies hang, "woodpecker01.ogg" to "woodpecker04.ogg".
void AddWoodpeckersAtTheirDummies(BaseApplication& scene, CRandomSoundGroup& group)
{
    for (Ogre::SceneNode* node :
         FindSceneNodes("Dummy_sound_woodpecker[0-9]{2}", scene.sceneManager->getRootSceneNode(), scene.sceneManager))
        group.AddPosition(node);
    for (int n = 1; n <= 4; ++n)
    {
        const std::string name = "woodpecker0" + std::to_string(n);
        group.AddSound(scene.LoadSound(name, name + ".ogg", false, true));
    }
}
}

void ValleySounds::Load(BaseApplication& scene, const Files& files)
{
    if (!scene.initSoundManager())
        return;
    scene.music = scene.LoadSound("music", "music01.ogg", true, false);
    if (OgreBASS::CSound* ambient = scene.LoadSound("ambient", files.ambient, true, false))
        scene.sounds.push_back(ambient);
    // The three rivers play one recording.
    for (int river = 1; river <= 3; ++river)
    {
        const std::string number = std::to_string(river);
        AddLoopAtNode(scene, "river" + number, "river_flow_mono.ogg", "Dummy_sound_river0" + number,
                      "Sounds.River" + number + ".");
    }
    AddLoopAtNode(scene, "waterfall", files.waterfall, "Dummy_sound_waterfall01", "Sounds.Waterfall.");

    AddWoodpeckersAtTheirDummies(scene, m_Woodpeckers);
    Walks::SetUpSoundGroup(m_Woodpeckers, scene.tuning, "Sounds.Woodpecker", false);
    // A repeat range below one call (the value missing) calls once.
    Walks::AddCuckoo(scene, m_Cuckoo);
    Walks::SetUpSoundGroup(m_Cuckoo, scene.tuning, "Sounds.Cuckoo", true);
}
}
