#pragma once

#include <OgreAxisAlignedBox.h>
#include <OgreColourValue.h>
#include <OgreMatrix4.h>
#include <OgrePrerequisites.h>

#include <vector>

// What a shadow picture is drawn from: the view and projection of the camera
// that sees the casters and, per caster entity, whether it casts, where it
// stands, its pose and the shade it is drawn in. A pass draws its picture
// again only when the record of a frame differs from the one of its last
// drawing; a still caster under a still light costs nothing, and a pass may
// draw again only where the casters that changed stood then and stand now
// (Difference). A pose counts as changed when the entity's animation states
// were touched since, and always for a skeleton with manually moved bones.
// The records reuse their storage: a frame in steady state allocates
// nothing. Render thread.
class ShadowPassInputs
{
public:
    // Starts the record of a frame.
    void Begin(const Ogre::Camera* camera);
    void Add(const Ogre::Entity* entity, bool casts, const Ogre::ColourValue& shade = Ogre::ColourValue::White);
    // A caster its owner draws at a place of its own (a blob under a figure).
    void Add(const Ogre::Vector3& position);
    // How the frame's record differs from the one last kept: not at all,
    // everywhere (no record kept, another camera view or projection, other
    // casters, a caster its owner places), or only within the world bounds
    // of the changed casters, as they were and as they are.
    struct Difference
    {
        bool any = false;
        bool everywhere = false;
        std::vector<Ogre::AxisAlignedBox> bounds;
    };
    // Compares the record with the one last kept, then keeps it.
    const Difference& Compare();
    // Whether the record differs from the one last kept (or none was kept);
    // the record is kept.
    bool Changed() { return Compare().any; }
    // The next record counts as changed (a new picture, a picture drawn over).
    void Forget() { m_Kept = false; }

private:
    struct Caster
    {
        const Ogre::Entity* entity;
        bool casts;
        Ogre::Affine3 place;
        unsigned long poseFrame;
        Ogre::ColourValue shade;
        // Hand-set bones: the pose counts as changed every frame.
        bool manualBones;
        Ogre::AxisAlignedBox bounds;

        bool operator==(const Caster& other) const;
    };
    struct Record
    {
        Ogre::Affine3 view;
        Ogre::Matrix4 projection;
        std::vector<Caster> casters;
    };

    Record m_Current;
    Record m_Last;
    bool m_Kept = false;
    Difference m_Difference;
};
