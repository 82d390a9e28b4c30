#include "TuningValueList.h"

#include "TuningArena.h"

#include <algorithm>
#include <new>
#include <stdexcept>

TuningValueList::TuningValueList(TuningArena& arena)
    : m_Arena(arena)
{
}

TuningValueList::~TuningValueList()
{
    DestroyRest();
}

TuningValueList::TValue& TuningValueList::at(std::size_t index)
{
    if (index >= m_Size)
        throw std::out_of_range("TuningValueList::at");
    return (*this)[index];
}

const TuningValueList::TValue& TuningValueList::at(std::size_t index) const
{
    return const_cast<TuningValueList&>(*this).at(index);
}

void TuningValueList::DestroyRest()
{
    for (std::size_t i = 1; i < m_Size; ++i)
        m_Rest[i - 1].~TValue();
}

void TuningValueList::Reset(std::size_t count)
{
    DestroyRest();
    m_Size = std::min<std::size_t>(m_Size, 1);
    m_First = TValue();
    const std::size_t rest = count > 0 ? count - 1 : 0;
    if (rest > m_RestCapacity)
    {
        // The earlier room stays with the arena; a list that grows again and
        // again takes twice the room each time.
        m_RestCapacity = std::max(rest, 2 * m_RestCapacity);
        m_Rest = m_Arena.AllocateArray<TValue>(m_RestCapacity);
    }
    for (std::size_t i = 0; i < rest; ++i)
        new (m_Rest + i) TValue();
    m_Size = count;
}
