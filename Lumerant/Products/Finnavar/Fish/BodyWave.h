#pragma once

#include <OgrePrerequisites.h>

#include <string>
#include <vector>

namespace Finnavar3D
{
// A travelling sine wave down a chain of body bones, head to tail: each bone
// turns about its local Z by the slope of the wave between it and the next
// bone, plus the owner's bend. Used by the pilot fish and the remoras on
// their owners' frame thread. Phases in radians, distances in bone units.
class BodyWave
{
public:
    struct BoneRecord
    {
        Ogre::Bone* bone = nullptr;
        // Along the body from the head.
        float distance = 0.0f;
        float phase = 0.0f;
        float offset = 0.0f;
        float angle = 0.0f;
    };

    // The bones prefix + "01", "02", ... of the entity's skeleton up to the
    // first missing one; a record's distance is the sum of the local position
    // lengths of the bones after it up to the next one, the last one's (with
    // more than two bones) b + b / n − 1 from the one before it (b) and the
    // count (n). None without a skeleton.
    void InitBones(Ogre::Entity* entity, const std::string& prefix);
    // Advances the wave dt seconds at factor times its speed and height.
    void Update(float dt, float factor);
    // Turns every bone by its angle and then by the bend (radians).
    void Apply(float bend);

    const std::vector<BoneRecord>& GetBones() const { return m_Bones; }

    float phase = 0.0f;
    float waveSpeed = 5.0f;
    float amplitude = 0.1f;
    float posFactor = 0.1f;
    float amplitudePosFactor = 0.1f;

private:
    std::vector<BoneRecord> m_Bones;
};
}
