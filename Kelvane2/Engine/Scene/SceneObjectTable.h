#pragma once

#include <OgrePrerequisites.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace ScenePack
{
class GeomObject;
}

// How far a scene node can get: the largest derived scale factor (of any
// axis) and distance from the scene's root it takes in any of its frames.
struct SceneNodeReach
{
    double scale = 0;
    double distance = 0;
};

// The geom objects of one scene file by name, the first object of each name
// kept, with what the loader makes of each. A scene file holds hundreds of
// thousands of objects: the entries lie in file order in one block, found
// through an open-addressed index of their names (the scene message's own
// strings, which must outlive the table).
class SceneObjectTable
{
public:
    struct Entry
    {
        ScenePack::GeomObject* object = nullptr;
        // The object's node, once made (or found made by an earlier file).
        Ogre::SceneNode* node = nullptr;
        // Of the node, once made.
        SceneNodeReach reach;
        // Levels above the node, once made.
        uint32_t depth = 0;
        // The loader's node table has the name.
        bool inNodes = false;
        // This file made the node (rather than finding it made).
        bool made = false;
    };

    explicit SceneObjectTable(size_t expectedObjects);

    // Adds the object unless the table holds one of its name already; false
    // then. Entries found before may move.
    bool Add(ScenePack::GeomObject& object);
    // The entry of that name; null when there is none.
    Entry* Find(std::string_view name);

    std::vector<Entry>& Entries() { return m_Entries; }
    // The entries of the nodes this file made, in no particular order, without
    // their objects; the table is empty after. Takes no new memory.
    std::vector<Entry> TakeMadeEntries();

private:
    struct Slot
    {
        uint32_t hash = 0;
        // Position in m_Entries plus one; 0 for an empty slot.
        uint32_t entry = 0;
    };

    static uint32_t Hash(std::string_view name);
    // Doubles the slots; the stored hashes place the entries again.
    void Grow();
    // The slot of the name, or the empty slot where it belongs.
    Slot& Probe(std::string_view name, uint32_t hash);

    std::vector<Entry> m_Entries;
    std::vector<Slot> m_Slots;
};
