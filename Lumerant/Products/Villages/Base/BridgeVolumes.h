#pragma once

#include <OgrePlane.h>
#include <OgrePrerequisites.h>

#include <vector>

// The invisible boxes under the village's bridges: a unit inside one throws
// no projected shadow (the bridge shades it already), and its shadow fades
// back in over a distance after it leaves. Each face of a volume's mesh is
// one sub-entity whose vertex buffer starts with a point of the face and its
// outward direction (six floats); the vertical faces become inward-facing
// planes. Built on the load thread, asked on the render thread.
class BridgeVolumes
{
public:
    // Adds the entity's vertical faces as one volume (none when it has no
    // vertical face) and hides the entity. A face whose buffer holds fewer
    // than six floats is left out.
    void Add(Ogre::Entity* entity);

    // How much of its shadow a unit at the point throws: 0 inside a volume,
    // 1 at fadeDistance or farther from every volume (always, for a distance
    // of 0 or less), the distance over fadeDistance in between. The distance
    // to a volume counts its first four planes: the one the point is outside
    // of, or the edge between two. A volume with fewer planes is tested with
    // those it has.
    float Fade(const Ogre::Vector3& point, float fadeDistance) const;

    const std::vector<std::vector<Ogre::Plane>>& Volumes() const { return m_Volumes; }

private:
    std::vector<std::vector<Ogre::Plane>> m_Volumes;
};
