#pragma once

#include <OgrePrerequisites.h>

#include <cstdint>
#include <memory>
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
// through an open-addressed index of their names. The table owns the objects
// and gives each one back as soon as its node is made, so that the nodes made
// after it can take its memory.
class SceneObjectTable
{
public:
    struct Entry
    {
        // Owned by the table; null once given back (the node then bears the name).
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
    ~SceneObjectTable();
    SceneObjectTable(const SceneObjectTable&) = delete;
    SceneObjectTable& operator=(const SceneObjectTable&) = delete;

    // Takes the object unless the table holds one of its name already; false
    // then, and the object stays with the caller. Entries found before may move.
    bool Add(std::unique_ptr<ScenePack::GeomObject>& object);
    // The entry of that name; null when there is none.
    Entry* Find(std::string_view name);

    std::vector<Entry>& Entries() { return m_Entries; }
    // Gives back what the object of an entry whose node is made no longer
    // needs: all of it, or only its matrix frames when its mesh frames are
    // still to make its entity.
    static void Release(Entry& entry);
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
    static std::string_view NameOf(const Entry& entry);
    void DeleteObjects();
    // Doubles the slots; the stored hashes place the entries again.
    void Grow();
    // The slot of the name, or the empty slot where it belongs.
    Slot& Probe(std::string_view name, uint32_t hash);

    std::vector<Entry> m_Entries;
    std::vector<Slot> m_Slots;
};
