#include "PSProductList.h"

#include "Rand15.h"

#include <algorithm>
#include <random>

namespace
{
PSProductList::Predicate& AvailabilityTest()
{
    static PSProductList::Predicate test = [](PSProductPtr) { return true; };
    return test;
}

PSProductList::Predicate& BuiltInTest()
{
    static PSProductList::Predicate test = [](PSProductPtr) { return true; };
    return test;
}

// The catalogue once gave this scene id 4; requests for the old id find it.
const int RenumberedOldId = 4;
const int RenumberedNewId = 34;
}

void PSProductList::Add(const PSProductPtr& product)
{
    if (!product || product->IsHidden())
        return;
    m_Products.push_back(product);
    const size_t count = m_ShuffleOrder.size();
    const size_t index = count == 0 ? 0 : static_cast<size_t>(Rand15()) % count;
    m_ShuffleOrder.insert(m_ShuffleOrder.begin() + static_cast<std::ptrdiff_t>(index), product);
}

void PSProductList::RemoveAt(size_t index)
{
    if (index >= m_Products.size())
        return;
    const PSProductPtr product = m_Products[index];
    m_Products.erase(m_Products.begin() + static_cast<std::ptrdiff_t>(index));
    m_ShuffleOrder.erase(std::remove(m_ShuffleOrder.begin(), m_ShuffleOrder.end(), product), m_ShuffleOrder.end());
}

void PSProductList::Move(size_t from, size_t to)
{
    if (from >= m_Products.size() || to >= m_Products.size() || from == to)
        return;
    const auto at = [this](size_t index) { return m_Products.begin() + static_cast<std::ptrdiff_t>(index); };
    if (from < to)
        std::rotate(at(from), at(from + 1), at(to + 1));
    else
        std::rotate(at(to), at(from), at(from + 1));
}

PSProductPtr PSProductList::At(size_t index) const
{
    return index < m_Products.size() ? m_Products[index] : nullptr;
}

int PSProductList::IndexOf(const PSProductPtr& product) const
{
    const auto found = std::find(m_Products.begin(), m_Products.end(), product);
    return found == m_Products.end() ? -1 : static_cast<int>(found - m_Products.begin());
}

bool PSProductList::Contains(const PSProductPtr& product) const
{
    return IndexOf(product) >= 0;
}

PSProductPtr PSProductList::FindById(int id) const
{
    const int wanted = id == RenumberedOldId ? RenumberedNewId : id;
    for (const PSProductPtr& product : m_Products)
    {
        if (product->GetId() == wanted)
            return product;
    }
    return nullptr;
}

std::vector<int> PSProductList::GetIds() const
{
    std::vector<int> ids;
    ids.reserve(m_Products.size());
    for (const PSProductPtr& product : m_Products)
        ids.push_back(product->GetId());
    return ids;
}

size_t PSProductList::CountAvailable() const
{
    return static_cast<size_t>(std::count_if(m_Products.begin(), m_Products.end(), IsAvailable));
}

PSProductPtr PSProductList::GetNextProduct(const PSProductPtr& current, bool random)
{
    if (m_Products.empty())
        return current;
    return random ? NextShuffled(current) : NextInOrder(current);
}

PSProductPtr PSProductList::NextInOrder(const PSProductPtr& current) const
{
    const int currentIndex = IndexOf(current);
    const size_t start = currentIndex < 0 ? 0 : static_cast<size_t>(currentIndex);
    for (size_t k = 0; k < m_Products.size(); ++k)
    {
        const PSProductPtr& candidate = m_Products[(start + k) % m_Products.size()];
        if (candidate != current && IsAvailable(candidate))
            return candidate;
    }
    return current;
}

PSProductPtr PSProductList::NextShuffled(const PSProductPtr& current)
{
    m_ShuffleOrder.erase(std::remove_if(m_ShuffleOrder.begin(), m_ShuffleOrder.end(),
                                        [](const PSProductPtr& product) { return !IsAvailable(product); }),
                         m_ShuffleOrder.end());
    if (m_ShuffleOrder.empty())
        RefillShuffleOrder();
    PSProductPtr result = current;
    while (!m_ShuffleOrder.empty())
    {
        result = m_ShuffleOrder.back();
        m_ShuffleOrder.pop_back();
        if (result != current)
            break;
    }
    return result;
}

void PSProductList::RefillShuffleOrder()
{
    for (const PSProductPtr& product : m_Products)
    {
        if (IsAvailable(product))
            m_ShuffleOrder.push_back(product);
    }
    // A fresh default-seeded generator: a given list always gets the same order.
    std::mt19937 generator;
    for (size_t i = 1; i < m_ShuffleOrder.size(); ++i)
    {
        const size_t j = std::uniform_int_distribution<size_t>(0, i)(generator);
        if (i != j)
            std::swap(m_ShuffleOrder[i], m_ShuffleOrder[j]);
    }
}

PSProductListPtr PSProductList::Filter(const Predicate& predicate) const
{
    auto filtered = std::make_shared<PSProductList>();
    for (const PSProductPtr& product : m_Products)
    {
        if (predicate(product))
            filtered->Add(product);
    }
    return filtered;
}

PSProductListPtr PSProductList::Sorted(const Comparator& goesBefore) const
{
    auto sorted = std::make_shared<PSProductList>();
    sorted->m_Products = m_Products;
    std::sort(sorted->m_Products.begin(), sorted->m_Products.end(), goesBefore);
    return sorted;
}

bool PSProductList::IsAvailable(const PSProductPtr& product)
{
    return AvailabilityTest()(product);
}

void PSProductList::SetAvailabilityTest(Predicate test)
{
    AvailabilityTest() = std::move(test);
}

bool PSProductList::IsBuiltIn(const PSProductPtr& product)
{
    return BuiltInTest()(product);
}

void PSProductList::SetBuiltInTest(Predicate test)
{
    BuiltInTest() = std::move(test);
}
