#pragma once

#include "TuningControl.h"

#include <cstddef>
#include <iterator>

class TuningArena;

// The values of one parameter. The first lives inside the list, that is
// inside the parameter, so a parameter of one value takes no memory of its
// own, and references to the first value stay valid for the life of the tree
// whatever a later file declares. A list parameter's further values live in
// the tree's arena.
class TuningValueList
{
public:
    using TValue = TuningControl::TValue;

    template <typename List, typename Value>
    class TIterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TValue;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        TIterator(List* list, std::size_t index)
            : m_List(list)
            , m_Index(index)
        {
        }
        Value& operator*() const { return (*m_List)[m_Index]; }
        Value* operator->() const { return &(*m_List)[m_Index]; }
        TIterator& operator++()
        {
            ++m_Index;
            return *this;
        }
        bool operator==(const TIterator& other) const { return m_Index == other.m_Index; }
        bool operator!=(const TIterator& other) const { return m_Index != other.m_Index; }

    private:
        List* m_List;
        std::size_t m_Index;
    };
    using iterator = TIterator<TuningValueList, TValue>;
    using const_iterator = TIterator<const TuningValueList, const TValue>;

    explicit TuningValueList(TuningArena& arena);
    ~TuningValueList();
    TuningValueList(const TuningValueList&) = delete;
    TuningValueList& operator=(const TuningValueList&) = delete;

    std::size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    TValue& operator[](std::size_t index) { return index == 0 ? m_First : m_Rest[index - 1]; }
    const TValue& operator[](std::size_t index) const { return index == 0 ? m_First : m_Rest[index - 1]; }
    // As operator[], and std::out_of_range past the end.
    TValue& at(std::size_t index);
    const TValue& at(std::size_t index) const;
    TValue& front() { return m_First; }
    const TValue& front() const { return m_First; }
    TValue& back() { return (*this)[m_Size - 1]; }
    const TValue& back() const { return (*this)[m_Size - 1]; }
    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, m_Size); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_Size); }

    // Makes the list count fresh values: the first in place, the others in
    // the room of the earlier ones when it is large enough.
    void Reset(std::size_t count);

private:
    void DestroyRest();

    TuningArena& m_Arena;
    TValue m_First;
    TValue* m_Rest = nullptr;
    std::size_t m_Size = 0;
    std::size_t m_RestCapacity = 0;
};
