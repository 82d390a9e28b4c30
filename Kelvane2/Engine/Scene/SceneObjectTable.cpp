#include "SceneObjectTable.h"

#include "Scene.pb.h"

#include <OgreSceneNode.h>

#include <algorithm>
#include <functional>

SceneObjectTable::SceneObjectTable(size_t expectedObjects)
{
    m_Entries.reserve(expectedObjects);
    // At most half the slots are taken, so probes stay short.
    size_t slots = 16;
    while (slots < expectedObjects * 2)
        slots *= 2;
    m_Slots.resize(slots);
}

SceneObjectTable::~SceneObjectTable()
{
    DeleteObjects();
}

void SceneObjectTable::DeleteObjects()
{
    for (Entry& entry : m_Entries)
    {
        delete entry.object;
        entry.object = nullptr;
    }
}

uint32_t SceneObjectTable::Hash(std::string_view name)
{
    return static_cast<uint32_t>(std::hash<std::string_view>()(name));
}

std::string_view SceneObjectTable::NameOf(const Entry& entry)
{
    return entry.object ? std::string_view(entry.object->object().name()) : std::string_view(entry.node->getName());
}

SceneObjectTable::Slot& SceneObjectTable::Probe(std::string_view name, uint32_t hash)
{
    const size_t mask = m_Slots.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask)
    {
        Slot& slot = m_Slots[at];
        if (slot.entry == 0 ||
            (slot.hash == hash && NameOf(m_Entries[slot.entry - 1]) == name))
            return slot;
    }
}

void SceneObjectTable::Grow()
{
    std::vector<Slot> slots(m_Slots.size() * 2);
    const size_t mask = slots.size() - 1;
    for (const Slot& slot : m_Slots)
    {
        if (slot.entry == 0)
            continue;
        size_t at = slot.hash & mask;
        while (slots[at].entry != 0)
            at = (at + 1) & mask;
        slots[at] = slot;
    }
    m_Slots.swap(slots);
}

bool SceneObjectTable::Add(std::unique_ptr<ScenePack::GeomObject>& object)
{
    if (m_Entries.size() + 1 > m_Slots.size() / 2)
        Grow();
    const std::string_view name = object->object().name();
    const uint32_t hash = Hash(name);
    Slot& slot = Probe(name, hash);
    if (slot.entry != 0)
        return false;
    Entry entry;
    entry.object = object.release();
    m_Entries.push_back(entry);
    slot = Slot{hash, static_cast<uint32_t>(m_Entries.size())};
    return true;
}

SceneObjectTable::Entry* SceneObjectTable::Find(std::string_view name)
{
    const Slot& slot = Probe(name, Hash(name));
    return slot.entry == 0 ? nullptr : &m_Entries[slot.entry - 1];
}

void SceneObjectTable::Release(Entry& entry)
{
    if (!entry.object)
        return;
    if (entry.object->meshframe_size() > 0)
    {
        google::protobuf::RepeatedPtrField<ScenePack::MatrixFrame>().Swap(
            entry.object->mutable_object()->mutable_matrixframe());
        return;
    }
    delete entry.object;
    entry.object = nullptr;
}

std::vector<SceneObjectTable::Entry> SceneObjectTable::TakeMadeEntries()
{
    DeleteObjects();
    std::vector<Entry> made = std::move(m_Entries);
    made.erase(std::remove_if(made.begin(), made.end(), [](const Entry& entry) { return !entry.made; }), made.end());
    m_Entries.clear();
    std::vector<Slot>().swap(m_Slots);
    return made;
}
