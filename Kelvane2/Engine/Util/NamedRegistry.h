#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>

// Values by name for the whole program, such as the kinds of objects that
// scenes plug in: scenes load and tear down on threads of their own, so every
// call takes the registry's lock. A value is handed out as a copy, which
// stays valid when its name is replaced or erased meanwhile. Thread-safe.
template <typename Value>
class NamedRegistry
{
public:
    explicit NamedRegistry(std::map<std::string, Value> values = {})
        : m_Values(std::move(values))
    {
    }

    NamedRegistry(const NamedRegistry&) = delete;
    NamedRegistry& operator=(const NamedRegistry&) = delete;

    // Adds the name or replaces its value.
    void Set(const std::string& name, Value value)
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        m_Values[name] = std::move(value);
    }

    void Erase(const std::string& name)
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        m_Values.erase(name);
    }

    // The value under the name; a default-made Value for an unknown name.
    Value Find(const std::string& name) const
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        const auto found = m_Values.find(name);
        return found == m_Values.end() ? Value() : found->second;
    }

private:
    mutable std::mutex m_Mutex;
    std::map<std::string, Value> m_Values;
};
