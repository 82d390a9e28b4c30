#include "MemorySettings.h"

#include <cstdlib>

std::string MemorySettings::Get(const std::string& key, const std::string& defaultValue)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        it = m_Values.emplace(key, defaultValue).first;
    return it->second;
}

void MemorySettings::Set(const std::string& key, const std::string& value)
{
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        auto it = m_Values.find(key);
        changed = it == m_Values.end() || it->second != value;
        m_Values[key] = value;
    }
    if (m_Notify == Notify::Always || (m_Notify == Notify::OnChange && changed))
        NotifyObservers(key);
}

// Values are kept as text and read back as any type, as the program's store
// does: a bool written is 1 or 0 as a number, a nonzero number reads as true.
bool MemorySettings::GetBool(const std::string& key, bool defaultValue)
{
    const std::string value = Get(key, defaultValue ? "true" : "false");
    return value == "true" || (value != "false" && std::atoi(value.c_str()) != 0);
}

void MemorySettings::SetBool(const std::string& key, bool value)
{
    Set(key, value ? "true" : "false");
}

int MemorySettings::GetInt(const std::string& key, int defaultValue)
{
    const std::string value = Get(key, std::to_string(defaultValue));
    if (value == "true" || value == "false")
        return value == "true";
    return std::stoi(value);
}

void MemorySettings::SetInt(const std::string& key, int value)
{
    Set(key, std::to_string(value));
}

std::string MemorySettings::GetString(const std::string& key, const std::string& defaultValue)
{
    return Get(key, defaultValue);
}

void MemorySettings::SetString(const std::string& key, const std::string& value)
{
    Set(key, value);
}

float MemorySettings::GetFloat(const std::string& key, float defaultValue)
{
    return std::stof(Get(key, std::to_string(defaultValue)));
}

void MemorySettings::SetFloat(const std::string& key, float value)
{
    Set(key, std::to_string(value));
}

void MemorySettings::Change(const std::string& key, int value)
{
    SetInt(key, value);
    if (m_Notify == Notify::Never)
        NotifyObservers(key);
}

size_t MemorySettings::ObserverCount(const std::string& key)
{
    std::lock_guard<std::recursive_mutex> lock(m_ObserversMutex);
    return m_Observers[key].size();
}
