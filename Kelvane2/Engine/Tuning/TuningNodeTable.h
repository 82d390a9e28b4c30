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
// keeps the children's order in a list of their places, their names' hashes
// in a list beside it, and an index of positions in those lists: a values
// file adds tens of thousands of parameters, and a lookup that touches one
// small slot, a hash and the name it finds costs far less than the node
// chains of a standard map.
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
        const uint32_t position = m_Slots[Probe(name, hash)];
        return position == kEmpty ? nullptr : &m_Entries[position]->Node();
    }

    // The child of that name, made when missing; added tells which of the
    // two happened.
    T& FindOrAdd(std::string_view name, bool* added = nullptr) { return FindOrAdd(name, HashOf(name), added); }
    T& FindOrAdd(std::string_view name, uint32_t hash, bool* added = nullptr)
    {
        if ((std::size_t(m_Size) + 1) * kMaxLoadDenominator > SlotCount() * kMaxLoadNumerator)
            GrowSlots();
        uint32_t& slot = m_Slots[Probe(name, hash)];
        if (added)
            *added = slot == kEmpty;
        if (slot != kEmpty)
            return m_Entries[slot]->Node();
        if (m_Size == EntryCapacity())
            GrowEntries();
        // The name's characters come right before the entry, beside the view of them.
        const std::size_t textRoom = (name.size() + alignof(TEntry) - 1) / alignof(TEntry) * alignof(TEntry);
        char* const text = static_cast<char*>(m_Arena.Allocate(textRoom + sizeof(TEntry), alignof(TEntry)));
        name.copy(text, name.size());
        TEntry* const entry = new (text + textRoom) TEntry(std::string_view(text, name.size()), m_Arena);
        m_Entries[m_Size] = entry;
        m_Hashes[m_Size] = hash;
        slot = m_Size;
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
        {
            __builtin_prefetch(m_Entries + m_Size, 1);
            __builtin_prefetch(m_Hashes + m_Size, 1);
        }
    }

    std::size_t Size() const { return m_Size; }
    TIterator begin() const { return TIterator(m_Entries); }
    TIterator end() const { return TIterator(m_Entries + m_Size); }

private:
    // A slot of the index holds a position in m_Entries and m_Hashes, or
    // kEmpty. Slots stay small, so that the index of every branch a file
    // reads into takes little of the cache.
    static constexpr uint32_t kEmpty = UINT32_MAX;
    // Rooms from the arena are 2^n bytes: 8 slots or 4 places and hashes at least.
    static constexpr unsigned kSlotBytesExponent = 2;
    static constexpr unsigned kFirstSlotsExponent = 3;
    static constexpr unsigned kPlaceBytesExponent = 3;
    static constexpr unsigned kHashBytesExponent = 2;
    static constexpr unsigned kFirstPlacesExponent = 2;
    static_assert(sizeof(uint32_t) == std::size_t(1) << kSlotBytesExponent, "a slot is four bytes");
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
            const uint32_t position = m_Slots[at];
            if (position == kEmpty || (m_Hashes[position] == hash && m_Entries[position]->Name == name))
                return at;
        }
    }

    // Doubles the slots. The children are placed in their order by their
    // stored hashes, without reading their names or the old slots.
    void GrowSlots()
    {
        const unsigned exponent = m_Slots ? m_SlotsExponent + 1 : kFirstSlotsExponent;
        uint32_t* const slots = static_cast<uint32_t*>(m_Arena.AllocateRecyclable(exponent + kSlotBytesExponent));
        std::memset(slots, 0xff, sizeof(uint32_t) << exponent);
        const std::size_t mask = (std::size_t(1) << exponent) - 1;
        for (uint32_t position = 0; position < m_Size; ++position)
        {
            std::size_t at = m_Hashes[position] & mask;
            while (slots[at] != kEmpty)
                at = (at + 1) & mask;
            slots[at] = position;
        }
        if (m_Slots)
            m_Arena.Recycle(m_Slots, m_SlotsExponent + kSlotBytesExponent);
        m_Slots = slots;
        m_SlotsExponent = exponent;
    }

    // Doubles the room for the places and the hashes of the entries.
    void GrowEntries()
    {
        const unsigned exponent = m_Entries ? m_EntriesExponent + 1 : kFirstPlacesExponent;
        m_Entries = Regrown(m_Entries, exponent, kPlaceBytesExponent);
        m_Hashes = Regrown(m_Hashes, exponent, kHashBytesExponent);
        m_EntriesExponent = exponent;
    }

    // A room of 2^exponent elements of 2^elementBytesExponent bytes holding
    // the entries' elements of the old room, which goes back to the arena.
    template <typename Element>
    Element* Regrown(Element* old, unsigned exponent, unsigned elementBytesExponent)
    {
        Element* const room = static_cast<Element*>(m_Arena.AllocateRecyclable(exponent + elementBytesExponent));
        if (m_Size > 0)
            std::memcpy(static_cast<void*>(room), old, m_Size * sizeof(Element));
        if (old)
            m_Arena.Recycle(old, m_EntriesExponent + elementBytesExponent);
        return room;
    }

    TuningArena& m_Arena;
    uint32_t* m_Slots = nullptr;
    // In the order they were added.
    TEntry** m_Entries = nullptr;
    uint32_t* m_Hashes = nullptr;
    uint32_t m_Size = 0;
    uint8_t m_SlotsExponent = 0;
    uint8_t m_EntriesExponent = 0;
};
