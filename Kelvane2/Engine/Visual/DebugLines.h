#pragma once

#include <OgreColourValue.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <vector>

// A growable list of coloured line segments that debug views collect (for
// instance collision radii). The list only records: whoever owns it decides
// when to draw its segments and when to empty it.
class DebugLines
{
public:
    // The process-wide list that pick objects and other debug views draw into.
    static DebugLines& Shared();

    struct Segment
    {
        Ogre::Vector3 Start;
        Ogre::Vector3 End;
        Ogre::ColourValue Colour;
    };

    void AddLine(const Ogre::Vector3& start, const Ogre::Vector3& end, const Ogre::ColourValue& colour);

    // Appends ten segments around centre in the local x-y plane of orientation,
    // starting at the local (0, radius, 0). Nothing for a radius of 0 or less.
    void AddCircle(const Ogre::Vector3& centre, float radius, const Ogre::Quaternion& orientation,
                   const Ogre::ColourValue& colour);

    // Appends 400 segments: ten rings from the equator toward each of the caps
    // +z, -y, -z and +y. Nothing for a radius of 0 or less.
    void AddSphere(const Ogre::Vector3& centre, float radius, const Ogre::ColourValue& colour);

    const std::vector<Segment>& GetSegments() const { return m_Segments; }
    void Clear() { m_Segments.clear(); }

private:
    std::vector<Segment> m_Segments;
};
