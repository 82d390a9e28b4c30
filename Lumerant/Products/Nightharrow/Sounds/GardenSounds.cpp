#include "Nightharrow/Sounds/GardenSounds.h"

#include <Common/Sound/PlaySoundAtObject.h>

#include <BASSLibrary.h>
#include <BASSSoundManager.h>
#include <BaseApplication.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <OgreBASSSound.h>
#include <SceneGraphUtil.h>
#include <util.h>


#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <functional>
#include <string>

namespace Nightharrow3D
{
namespace
{
// Where a sound is put when it is loaded.
enum class Placement
{
    // Not placed (a stereo sound).
    None,
    // At the world position of its node, once.
    NodePosition,
    // Attached to its node, so it moves with it.
    FollowsNode,
    // At the origin until a player moves it.
    Origin,
    // Not placed; only its range is set.
    RangeOnly,
};

struct Row
{
    std::string name;
    std::string file;
    bool loop;
    bool is3D;
    // The nodes it needs: all of them, or any one when anyNode is set.
    std::vector<std::string> nodes;
    bool anyNode;
    Placement placement;
    // "Sounds." + prefix + "MinDistance" / "MaxDistance".
    std::string rangePrefix;
};

// Seconds into an animation at which a trigger "at its start" is placed.
constexpr float kJustAfterStart = 1e-4f;

// An animation time trigger: the group's next sound plays when the object's
// animation passes the time, if the condition holds.
using Condition = std::function<bool(const Object&)>;

class Loader
{
public:
    Loader(BaseApplication& scene, CTuningControlListener& listener)
        : m_Scene(scene)
        , m_Listener(listener)
    {
    }

    bool HasNode(const std::string& name) const { return m_Scene.sceneManager->hasSceneNode(name); }

    // The row's sound, placed and ranged; null when a node or the file is missing.
    OgreBASS::CSound* Load(const Row& row)
    {
        bool found = !row.anyNode;
        for (const std::string& node : row.nodes)
            found = row.anyNode ? found || HasNode(node) : found && HasNode(node);
        if (!found)
            return nullptr;
        OgreBASS::CSound* sound = m_Scene.LoadSound(row.name, row.file, row.loop, row.is3D);
        if (!sound || row.placement == Placement::None)
            return sound;
        const float minimum = m_Listener.GetParameter("Sounds." + row.rangePrefix + "MinDistance", 0.0f);
        const float maximum = m_Listener.GetParameter("Sounds." + row.rangePrefix + "MaxDistance", 0.0f);
        switch (row.placement)
        {
        case Placement::NodePosition:
            sound->Set3DPositionAndRange(m_Scene.sceneManager->getSceneNode(row.nodes.front())->_getDerivedPosition(),
                                         minimum, maximum);
            break;
        case Placement::Origin:
            sound->Set3DPositionAndRange(Ogre::Vector3::ZERO, minimum, maximum);
            break;
        case Placement::FollowsNode:
            sound->SetNode(m_Scene.sceneManager->getSceneNode(row.nodes.front()));
            sound->Set3DRange(minimum, maximum);
            break;
        case Placement::RangeOnly:
            sound->Set3DRange(minimum, maximum);
            break;
        case Placement::None:
            break;
        }
        return sound;
    }

    void LoadAmbient(const Row& row)
    {
        if (OgreBASS::CSound* sound = Load(row))
            m_Scene.sounds.push_back(sound);
    }

    // The numbered sounds 1..count of a row whose name and file are formats.
    void LoadGroup(Row row, int count, GardenSounds::Group& group)
    {
        const std::string nameFormat = row.name;
        const std::string fileFormat = row.file;
        for (int n = 1; n <= count; ++n)
        {
            row.name = FormatString(nameFormat.c_str(), static_cast<unsigned long>(n));
            row.file = FormatString(fileFormat.c_str(), static_cast<unsigned long>(n));
            if (OgreBASS::CSound* sound = Load(row))
                group.Add(sound);
        }
    }

    // Plays the group's next sound when the node's animation passes frames;
    // atObject moves the sound to the object's position first.
    void AddTrigger(Ogre::SceneNode* node, float frames, GardenSounds::Group& group, const Condition& condition,
                    bool atObject)
    {
        Object* object = ObjectManager::getSingleton().GetNodeObject(node);
        if (!object)
            return;
        // A callback exactly at the start of the range is never passed by a
        // one-shot animation, whose first update already stands a step in;
        // a hair later it fires on that update, and on every wrap of a loop.
        const float time = std::max(frames * object->GetFrameDuration(), kJustAfterStart);
        object->AddTimedCallback(time,
                                 [&group, condition, atObject](void*, Object* owner, float) {
                                     if (!condition(*owner))
                                         return;
                                     if (atObject)
                                     {
                                         PlaySoundAtObject(group, *owner, SoundPlacement::Relative, true);
                                     }
                                     else if (OgreBASS::CSound* sound = group.Next())
                                     {
                                         sound->Play(false);
                                     }
                                 });
    }

    void AddTrigger(const std::string& node, float frames, GardenSounds::Group& group, const Condition& condition,
                    bool atObject)
    {
        if (HasNode(node))
            AddTrigger(m_Scene.sceneManager->getSceneNode(node), frames, group, condition, atObject);
    }

    // The framework's switch of the ambient sounds, read when a trigger fires.
    Condition SoundsEnabled() const
    {
        const BaseApplication* scene = &m_Scene;
        return [scene](const Object&) { return scene->soundsEnabled; };
    }

    BaseApplication& m_Scene;
    CTuningControlListener& m_Listener;
};

const Condition kAlways = [](const Object&) { return true; };

const char* const kHowlingWolf = "Wolf_01_armature#Bip01Neck1";
const char* const kGrowlingWolf = "Wolf_growl_01_armature#Bip01Pelvis";
const char* const kSpiders[] = {"Spider_BlackWidow_01_armature#BlackWidow_Body",
                                "Spider_BlackWidow_02_armature#BlackWidow_Body"};
const char* const kHouseDoor = "House_Door_01";
const char* const kLighthouseDoor = "Lighthouse_Door_01";
const char* const kWarehouseDoor = "Warehouse_Door_01_01";
}

void GardenSounds::Load(BaseApplication& scene)
{
    if (scene.soundManager || !scene.initSoundManager())
        return;
    SetTuningControl(&scene.tuning);
    Loader loader(scene, *this);
    const Condition enabled = loader.SoundsEnabled();

    scene.music = loader.Load({"music", "music01.ogg", true, false, {}, false, Placement::None, ""});
    if (OgreBASS::CSound* ambient =
            loader.Load({"ambient", "Ambient_01.ogg", true, false, {}, false, Placement::None, ""}))
    {
        ambient->SetMasterVolume(GetParameter("Sounds.Ambient.MaxVolume", 100.0f) * 0.01f);
        scene.sounds.push_back(ambient);
    }
    for (int river = 1; river <= 3; ++river)
    {
        const std::string n = std::to_string(river);
        loader.LoadAmbient({"river" + n, "river_flow_mono.ogg", true, true, {"Dummy_sound_river0" + n}, false,
                            Placement::NodePosition, "River" + n + "."});
    }
    loader.LoadAmbient({"waterfall", "Waterfall2020.ogg", true, true, {"Dummy_sound_waterfall01"}, false,
                        Placement::NodePosition, "Waterfall."});
    loader.LoadGroup({"wolf howl %lu", "Wolf_howl_%02lu_mono.ogg", false, true, {kHowlingWolf}, false,
                      Placement::FollowsNode, "WolfHowl."},
                     2, m_wolfHowlSounds);
    loader.AddTrigger(kHowlingWolf, 22.0f, m_wolfHowlSounds, enabled, false);
    loader.LoadGroup({"wolf growl %lu", "Wolf_growl_%02lu_mono.ogg", false, true, {kGrowlingWolf}, false,
                      Placement::FollowsNode, "WolfGrowl."},
                     1, m_wolfGrowlSounds);
    loader.AddTrigger(kGrowlingWolf, 0.0f, m_wolfGrowlSounds, enabled, false);
    loader.LoadAmbient({"cauldron01", "Witches_01_mono.ogg", true, true, {"Dummy_cauldron01"}, false,
                        Placement::NodePosition, "Witches."});

    const struct
    {
        const char* name;
        const char* file;
        int count;
        const char* prefix;
        Group& group;
    } pumpkins[] = {
        {"pumpkin evil %lu", "Pumpkin_evil_%02lu_mono.ogg", 2, "PumpkinEvil.", m_pumpkinEvilSounds},
        {"pumpkin evil laugh %lu", "Pumpkin_evil_laugh_%02lu_mono.ogg", 2, "PumpkinEvilLaugh.",
         m_pumpkinEvilLaughSounds},
        {"pumpkin fright %lu", "Pumpkin_fright_%02lu_mono.ogg", 3, "PumpkinFright.", m_pumpkinFrightSounds},
        {"pumpkin growl %lu", "Pumpkin_growl_%02lu_01_mono.ogg", 2, "PumpkinGrowl.", m_pumpkinGrowlSounds},
        {"pumpkin funny %lu", "Pumpkin_funny_%02lu_mono.ogg", 3, "PumpkinFunny.", m_pumpkinFunnySounds},
    };
    for (const auto& pumpkin : pumpkins)
        loader.LoadGroup({pumpkin.name, pumpkin.file, false, true, {}, false, Placement::Origin, pumpkin.prefix},
                         pumpkin.count, pumpkin.group);

    // The spiders hiss whether or not the ambient sounds are on.
    loader.LoadGroup({"sipder hiss %lu", "Spider_hiss_%02lu_mono.ogg", false, true, {kSpiders[0], kSpiders[1]},
                      false, Placement::Origin, "Spider."},
                     3, m_spiderHissSounds);
    if (loader.HasNode(kSpiders[0]) && loader.HasNode(kSpiders[1]))
    {
        for (const char* spider : kSpiders)
            loader.AddTrigger(spider, 200.0f, m_spiderHissSounds, kAlways, true);
    }
    loader.LoadAmbient({"spider cave", "Spider_cave_01_mono.ogg", true, true, {"Bat_emitter_04"}, false,
                        Placement::NodePosition, "SpiderCave."});
    loader.LoadGroup({"scarecrow %lu", "Scarecrow_%02lu_mono.ogg", false, true, {"Scarecrow_noise_dummy_01"}, false,
                      Placement::FollowsNode, "Scarecrow."},
                     1, m_scarecrowSounds);

    // One swinging-door sound serves both doors.
    if (OgreBASS::CSound* swing = loader.Load({"Door swing", "Door_swing_01_mono.ogg", false, true,
                                               {kHouseDoor, kLighthouseDoor}, true, Placement::RangeOnly, "Door."}))
        m_doorSwingSounds.Add(swing);
    if (loader.HasNode(kHouseDoor) || loader.HasNode(kLighthouseDoor))
    {
        loader.AddTrigger(kHouseDoor, 1.0f, m_doorSwingSounds, enabled, true);
        loader.AddTrigger(kLighthouseDoor, 70.0f, m_doorSwingSounds, enabled, true);
    }
    loader.LoadGroup({"Door bang %lu", "Door_bang_%02lu_mono.ogg", false, true, {kWarehouseDoor}, false,
                      Placement::FollowsNode, "DoorBang."},
                     1, m_doorBangSounds);
    loader.AddTrigger(kWarehouseDoor, 0.0f, m_doorBangSounds, enabled, false);

    // A skeleton out of sight keeps quiet; its sounds are found when a trigger fires.
    const Condition heard = [enabled](const Object& object) { return enabled(object) && object.IsVisible(); };
    for (Ogre::SceneNode* skeleton : FindSceneNodes("Skeleton.+_metarig", nullptr, scene.sceneManager))
        loader.AddTrigger(skeleton, 0.0f, m_skeletonSounds, heard, true);
    const float skeletonReach = GetParameter("Sounds.Skeletons.MinDistance", 0.0f);
    for (int n = 1; n <= 8; ++n)
    {
        OgreBASS::CSound* sound = scene.LoadSound(FormatString("skeleton %i", n), FormatString("skeleton%.2i.ogg", n),
                                                  false, true);
        if (!sound)
            continue;
        sound->Set3DRange(skeletonReach, 1000000.0f);
        m_skeletonSounds.Add(sound);
    }

    AddParameterLink("Sounds.RolloffFactor", [](float factor) {
        BASS_Set3DFactors(-1.0f, factor, -1.0f);
        BASS_Apply3D();
    });
}

void GardenSounds::SetVolume(float volume)
{
    for (const Group* group : Groups())
        for (OgreBASS::CSound* sound : group->m_Items)
            sound->SetVolume(volume);
}

std::vector<const GardenSounds::Group*> GardenSounds::Groups() const
{
    return {&m_wolfHowlSounds,         &m_wolfGrowlSounds,     &m_doorSwingSounds,    &m_doorBangSounds,
            &m_pumpkinEvilSounds,      &m_pumpkinEvilLaughSounds, &m_pumpkinFrightSounds, &m_pumpkinGrowlSounds,
            &m_pumpkinFunnySounds,     &m_spiderHissSounds,    &m_scarecrowSounds,    &m_skeletonSounds};
}
}
