#pragma once

#include "TuningArena.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <string_view>

// The children of one kind below a branch: looked up by name, visited in the
// order they were added. Children never move, so references to them stay valid.
//
// Each child lives in the tree's arena with its name right behind it, where
// the arena stood when the child came: a file's parameters are written one
// after another into memory that is read again in that order. The table
// keeps the children's order in a list of their places, and an index of
// hashes and positions in that list: a values file adds tens of thousands of
// parameters, and a lookup that touches one small slot and the name it finds
// costs far less than the node chains of a standard map.
template <typename T>
class TuningNodeTable
{
public:
    // A child and its name, as the table visits them.
    class TEntry
    {
    public:
        TEntry(std::string_view name, TuningArena& arena)
            : Name(name)
            , m_Child(arena)
        {
        }

        T& Node() const { return m_Child; }

        const std::string_view Name;

    private:
        // Reached through a const table as a pointer's target would be.
        mutable T m_Child;
    };

    class TIterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = const TEntry*;
        using reference = const TEntry&;

        explicit TIterator(TEntry* const* at)
            : m_At(at)
        {
        }
        const TEntry& operator*() const { return **m_At; }
        const TEntry* operator->() const { return *m_At; }
        TIterator& operator++()
        {
            ++m_At;
            return *this;
        }
        bool operator==(const TIterator& other) const { return m_At == other.m_At; }
        bool operator!=(const TIterator& other) const { return m_At != other.m_At; }

    private:
        TEntry* const* m_At;
    };

    explicit TuningNodeTable(TuningArena& arena)
        : m_Arena(arena)
    {
    }

    // The arena keeps the memory; the children's own resources go here.
    ~TuningNodeTable()
    {
        // The entries were written long ago: those a few places on are
        // fetched while each one goes.
        constexpr uint32_t kAhead = 8;
        for (uint32_t i = 0; i < m_Size; ++i)
        {
            if (i + kAhead < m_Size)
            {
                const char* const ahead = reinterpret_cast<const char*>(m_Entries[i + kAhead]);
                for (std::size_t line = 0; line < sizeof(TEntry); line += 64)
                    __builtin_prefetch(ahead + line);
            }
            m_Entries[i]->~TEntry();
        }
    }

    TuningNodeTable(const TuningNodeTable&) = delete;
    TuningNodeTable& operator=(const TuningNodeTable&) = delete;

    // The hash the table files a name under; callers that look one name up
    // more than once may take it once and pass it on.
    static uint32_t HashOf(std::string_view name)
    {
        // Eight characters to a step: names are short, and a call into the
        // library's hash, or a step per character, costs more.
        constexpr uint64_t kMultiplier = 0x9e3779b97f4a7c15ull;
        uint64_t hash = name.size() * kMultiplier;
        const char* at = name.data();
        std::size_t left = name.size();
        for (; left >= 8; at += 8, left -= 8)
        {
            uint64_t word;
            std::memcpy(&word, at, 8);
            hash = (hash ^ word) * kMultiplier;
            hash ^= hash >> 29;
        }
        if (left > 0)
        {
            // The last characters in as few reads as they allow: a name of
            // eight or more gives its last eight (some hashed already), one
            // of four to seven its first four and its last four.
            uint64_t word = 0;
            if (name.size() >= 8)
                std::memcpy(&word, name.data() + name.size() - 8, 8);
            else if (left >= 4)
            {
                uint32_t first;
                uint32_t last;
                std::memcpy(&first, at, 4);
                std::memcpy(&last, at + left - 4, 4);
                word = first | uint64_t(last) << 32;
            }
            else
                for (std::size_t i = 0; i < left; ++i)
                    word |= uint64_t(static_cast<unsigned char>(at[i])) << (8 * i);
            hash = (hash ^ word) * kMultiplier;
            hash ^= hash >> 29;
        }
        hash *= kMultiplier;
        return static_cast<uint32_t>(hash >> 32);
    }

    T* Find(std::string_view name) const { return Find(name, HashOf(name)); }
    T* Find(std::string_view name, uint32_t hash) const
    {
        if (m_Size == 0)
            return nullptr;
        const TSlot& slot = m_Slots[Probe(name, hash)];
        return slot.Position == kEmpty ? nullptr : &m_Entries[slot.Position]->Node();
    }

    // The child of that name, made when missing; added tells which of the
    // two happened.
    T& FindOrAdd(std::string_view name, bool* added = nullptr) { return FindOrAdd(name, HashOf(name), added); }
    T& FindOrAdd(std::string_view name, uint32_t hash, bool* added = nullptr)
    {
        if ((std::size_t(m_Size) + 1) * kMaxLoadDenominator > SlotCount() * kMaxLoadNumerator)
            GrowSlots();
        TSlot& slot = m_Slots[Probe(name, hash)];
        if (added)
            *added = slot.Position == kEmpty;
        if (slot.Position != kEmpty)
            return m_Entries[slot.Position]->Node();
        if (m_Size == EntryCapacity())
            GrowEntries();
        // The name's characters come right before the entry, beside the view of them.
        const std::size_t textRoom = (name.size() + alignof(TEntry) - 1) / alignof(TEntry) * alignof(TEntry);
        char* const text = static_cast<char*>(m_Arena.Allocate(textRoom + sizeof(TEntry), alignof(TEntry)));
        name.copy(text, name.size());
        TEntry* const entry = new (text + textRoom) TEntry(std::string_view(text, name.size()), m_Arena);
        m_Entries[m_Size] = entry;
        slot = TSlot{hash, m_Size};
        ++m_Size;
        return entry->Node();
    }

    // Starts fetching the memory that a FindOrAdd of the name of that hash reads and
    // writes, so that it comes while the caller does other work.
    void Prefetch(uint32_t hash) const
    {
        if (m_Slots)
            __builtin_prefetch(&m_Slots[hash & (SlotCount() - 1)]);
        if (m_Entries)
            __builtin_prefetch(m_Entries + m_Size, 1);
    }

    std::size_t Size() const { return m_Size; }
    TIterator begin() const { return TIterator(m_Entries); }
    TIterator end() const { return TIterator(m_Entries + m_Size); }

private:
    // A slot of the index: the name's hash and its position in m_Entries.
    // Slots stay small, so that the index of every branch a file reads into
    // takes little of the cache.
    struct TSlot
    {
        uint32_t Hash;
        uint32_t Position;
    };

    static constexpr uint32_t kEmpty = UINT32_MAX;
    // Rooms from the arena are 2^n bytes: 8 slots or 4 places at least.
    static constexpr unsigned kSlotBytesExponent = 3;
    static constexpr unsigned kFirstSlotsExponent = 3;
    static constexpr unsigned kPlaceBytesExponent = 3;
    static constexpr unsigned kFirstPlacesExponent = 2;
    static_assert(sizeof(TSlot) == std::size_t(1) << kSlotBytesExponent, "a slot is eight bytes");
    static_assert(sizeof(TEntry*) == std::size_t(1) << kPlaceBytesExponent, "a place is eight bytes");
    // At most seven slots in ten are taken.
    static constexpr std::size_t kMaxLoadNumerator = 7;
    static constexpr std::size_t kMaxLoadDenominator = 10;

    std::size_t SlotCount() const { return m_Slots ? std::size_t(1) << m_SlotsExponent : 0; }
    std::size_t EntryCapacity() const { return m_Entries ? std::size_t(1) << m_EntriesExponent : 0; }

    // The slot holding the name, or the empty slot where it belongs. The
    // table has a free slot at all times.
    std::size_t Probe(std::string_view name, uint32_t hash) const
    {
        const std::size_t mask = SlotCount() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask)
        {
            const TSlot& slot = m_Slots[at];
            if (slot.Position == kEmpty || (slot.Hash == hash && m_Entries[slot.Position]->Name == name))
                return at;
        }
    }

    // Doubles the slots; the stored hashes place the entries without reading
    // their names. The old slots go back to the arena for another table.
    void GrowSlots()
    {
        const unsigned exponent = m_Slots ? m_SlotsExponent + 1 : kFirstSlotsExponent;
        TSlot* const slots = static_cast<TSlot*>(m_Arena.AllocateRecyclable(exponent + kSlotBytesExponent));
        std::memset(static_cast<void*>(slots), 0xff, sizeof(TSlot) << exponent);
        const std::size_t mask = (std::size_t(1) << exponent) - 1;
        for (std::size_t i = 0, count = SlotCount(); i < count; ++i)
        {
            const TSlot& slot = m_Slots[i];
            if (slot.Position == kEmpty)
                continue;
            std::size_t at = slot.Hash & mask;
            while (slots[at].Position != kEmpty)
                at = (at + 1) & mask;
            slots[at] = slot;
        }
        if (m_Slots)
            m_Arena.Recycle(m_Slots, m_SlotsExponent + kSlotBytesExponent);
        m_Slots = slots;
        m_SlotsExponent = exponent;
    }

    // Doubles the room for the places of the entries.
    void GrowEntries()
    {
        const unsigned exponent = m_Entries ? m_EntriesExponent + 1 : kFirstPlacesExponent;
        TEntry** const entries = static_cast<TEntry**>(m_Arena.AllocateRecyclable(exponent + kPlaceBytesExponent));
        if (m_Size > 0)
            std::memcpy(static_cast<void*>(entries), m_Entries, m_Size * sizeof(TEntry*));
        if (m_Entries)
            m_Arena.Recycle(m_Entries, m_EntriesExponent + kPlaceBytesExponent);
        m_Entries = entries;
        m_EntriesExponent = exponent;
    }

    TuningArena& m_Arena;
    TSlot* m_Slots = nullptr;
    // In the order they were added.
    TEntry** m_Entries = nullptr;
    uint32_t m_Size = 0;
    uint8_t m_SlotsExponent = 0;
    uint8_t m_EntriesExponent = 0;
};
