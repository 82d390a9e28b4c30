#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The children of one kind below a branch: looked up by name, visited in the
// order they were added. Children never move, so references to them stay valid.
template <typename T>
class TuningNodeTable
{
public:
    struct TEntry
    {
        const std::string* Name;
        T* Node;
    };

    T* Find(const std::string& name) const
    {
        const auto found = m_Nodes.find(name);
        return found == m_Nodes.end() ? nullptr : found->second.get();
    }

    // The child of that name, created by make () when missing; added tells
    // which of the two happened.
    template <typename Make>
    T& FindOrAdd(const std::string& name, Make make, bool* added = nullptr)
    {
        const auto slot = m_Nodes.try_emplace(name);
        if (added)
            *added = slot.second;
        if (!slot.second)
            return *slot.first->second;
        try
        {
            slot.first->second = make();
            m_Order.push_back(TEntry{&slot.first->first, slot.first->second.get()});
        }
        catch (...)
        {
            m_Nodes.erase(slot.first);
            throw;
        }
        return *slot.first->second;
    }

    std::size_t Size() const { return m_Order.size(); }
    typename std::vector<TEntry>::const_iterator begin() const { return m_Order.begin(); }
    typename std::vector<TEntry>::const_iterator end() const { return m_Order.end(); }

private:
    std::unordered_map<std::string, std::unique_ptr<T>> m_Nodes;
    std::vector<TEntry> m_Order;
};
