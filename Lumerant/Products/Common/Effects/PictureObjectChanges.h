#pragma once

#include <GlowPictureInputs.h>

#include <OgreAxisAlignedBox.h>
#include <OgrePrerequisites.h>

#include <vector>

// For a picture drawn from a fixed list of objects, each with its own first
// passes: which objects a frame draws differently from the last frame's
// picture (GlowPictureInputs per object: whether it is drawn, its place,
// pose, lights and pass), and the world bounds they had then and have now.
// The picture then differs from the one it holds only within those bounds.
// Another list of objects (or none recorded yet) counts as everything
// changed. Reuses its room: a frame in steady state allocates nothing.
// Render thread.
class PictureObjectChanges
{
public:
    // Starts the frame's record of the list.
    void Begin(const std::vector<Ogre::Entity*>& objects);
    // The list's objects in its order; drawn: whether the frame draws it (its pose up to date).
    void Add(Ogre::Entity& entity, bool drawn);
    // Ends the record: whether everything counts as changed (another list, none kept).
    bool Everything() const { return m_Everything; }
    // The bounds the changed objects were drawn within last and are drawn within now.
    const std::vector<Ogre::AxisAlignedBox>& ChangedBounds() const { return m_ChangedBounds; }
    // The next frame counts as everything changed (the picture was not kept).
    void Forget() { m_Objects.clear(); }

private:
    struct Object
    {
        Ogre::Entity* entity = nullptr;
        GlowPictureInputs inputs;
        bool drawn = false;
        Ogre::AxisAlignedBox bounds;
    };

    std::vector<Object> m_Objects;
    size_t m_Next = 0;
    bool m_Everything = true;
    std::vector<Ogre::AxisAlignedBox> m_ChangedBounds;
};
