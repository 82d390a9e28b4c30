#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The children of one kind below a branch: looked up by name, visited in the
// order they were added. Children never move, so references to them stay valid.
//
// The index is an open-addressed table of hashes and positions: a values file
// adds tens of thousands of parameters, and a lookup that touches one slot
// and the name it finds costs far less than the node chains of a standard map.
//
// With InPlace the children live in the table's own blocks beside their
// names, a few to an allocation; that takes a type complete where the table
// is declared, so a branch holds its child branches through pointers.
template <typename T, bool InPlace = false>
class TuningNodeTable
{
public:
    // A child and its name, as the table visits them.
    class TEntry
    {
    public:
        explicit TEntry(std::string_view name)
            : Name(name)
        {
            if constexpr (!InPlace)
                m_Child = std::make_unique<T>();
        }

        T& Node() const
        {
            if constexpr (InPlace)
                return m_Child;
            else
                return *m_Child;
        }

        const std::string Name;

    private:
        // Reached through a const table as the pointers are.
        mutable std::conditional_t<InPlace, T, std::unique_ptr<T>> m_Child;
    };

    T* Find(std::string_view name) const
    {
        if (m_Slots.empty())
            return nullptr;
        const TSlot& slot = m_Slots[Probe(name, HashOf(name))];
        return slot.Position == kEmpty ? nullptr : &m_Entries[slot.Position].Node();
    }

    // The child of that name, made when missing; added tells which of the
    // two happened.
    T& FindOrAdd(std::string_view name, bool* added = nullptr)
    {
        if ((m_Entries.size() + 1) * kMaxLoadDenominator > m_Slots.size() * kMaxLoadNumerator)
            Grow();
        const uint32_t hash = HashOf(name);
        TSlot& slot = m_Slots[Probe(name, hash)];
        if (added)
            *added = slot.Position == kEmpty;
        if (slot.Position != kEmpty)
            return m_Entries[slot.Position].Node();
        m_Entries.emplace_back(name);
        slot = TSlot{hash, static_cast<uint32_t>(m_Entries.size() - 1)};
        return m_Entries.back().Node();
    }

    std::size_t Size() const { return m_Entries.size(); }
    typename std::deque<TEntry>::const_iterator begin() const { return m_Entries.begin(); }
    typename std::deque<TEntry>::const_iterator end() const { return m_Entries.end(); }

private:
    // A slot of the index: the name's hash and its position in m_Entries.
    // Slots stay small, so that the index of every branch a file reads into
    // takes little of the cache.
    struct TSlot
    {
        uint32_t Hash = 0;
        uint32_t Position = kEmpty;
    };

    static constexpr uint32_t kEmpty = UINT32_MAX;
    static constexpr std::size_t kMinSlots = 8;
    // At most seven slots in ten are taken.
    static constexpr std::size_t kMaxLoadNumerator = 7;
    static constexpr std::size_t kMaxLoadDenominator = 10;

    // FNV-1a: names are short, and a call into the library's hash costs more
    // than hashing them in line.
    static uint32_t HashOf(std::string_view name)
    {
        uint32_t hash = 2166136261u;
        for (const char c : name)
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        return hash;
    }

    // The slot holding the name, or the empty slot where it belongs. The
    // table has a free slot at all times.
    std::size_t Probe(std::string_view name, uint32_t hash) const
    {
        const std::size_t mask = m_Slots.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask)
        {
            const TSlot& slot = m_Slots[at];
            if (slot.Position == kEmpty || (slot.Hash == hash && m_Entries[slot.Position].Name == name))
                return at;
        }
    }

    // Doubles the slots; the stored hashes place the entries without reading their names.
    void Grow()
    {
        std::vector<TSlot> slots(m_Slots.empty() ? kMinSlots : m_Slots.size() * 2);
        const std::size_t mask = slots.size() - 1;
        for (const TSlot& slot : m_Slots)
        {
            if (slot.Position == kEmpty)
                continue;
            std::size_t at = slot.Hash & mask;
            while (slots[at].Position != kEmpty)
                at = (at + 1) & mask;
            slots[at] = slot;
        }
        m_Slots.swap(slots);
    }

    std::vector<TSlot> m_Slots;
    // In the order they were added; a deque never moves what it holds, and
    // finds a position with one look into its block map.
    std::deque<TEntry> m_Entries;
};
