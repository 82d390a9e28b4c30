#pragma once

#include <CRandomSelector.h>
#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>

#include <vector>

class BaseApplication;
namespace OgreBASS
{
class CSound;
}

namespace Nightharrow3D
{
// The haunted garden's sounds: the music, the looping ambience and the loops
// at the rivers, the waterfall, the cauldron and the bat cave, and twelve
// groups of one-shot 3D effects. The wolves, spiders, doors and skeletons
// play theirs when their animations pass a set time; the pumpkins' and the
// scarecrow's are copied by the camera interactions, which play them. The
// sounds belong to the scene's sound manager; the groups hold pointers.
// Loaded once on the load thread; the triggers run on the render thread
// inside the scene objects' update.
class GardenSounds : public CTuningControlListener
{
public:
    using Group = CRandomSelector<OgreBASS::CSound*>;

    // Starts the scene's sound manager and loads every sound whose file and
    // node are there, in a fixed order; does nothing when the scene has a
    // sound manager already or none can be started. "Sounds.RolloffFactor"
    // is linked to the roll-off of the whole sound system.
    void Load(BaseApplication& scene);
    // Every sound of the twelve groups, group by group.
    void SetVolume(float volume);
    // The twelve groups in order.
    std::vector<const Group*> Groups() const;

    Group m_wolfHowlSounds;
    Group m_wolfGrowlSounds;
    Group m_doorSwingSounds;
    Group m_doorBangSounds;
    Group m_pumpkinEvilSounds;
    Group m_pumpkinEvilLaughSounds;
    Group m_pumpkinFrightSounds;
    Group m_pumpkinGrowlSounds;
    Group m_pumpkinFunnySounds;
    Group m_spiderHissSounds;
    Group m_scarecrowSounds;
    Group m_skeletonSounds;
};
}
