#include "SettingsProvider.h"

#include "SettingsObserver.h"

#include <algorithm>

void SettingsProvider::AddObserver(SettingsObserver* observer, const std::string& key, bool notifyNow)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_ObserversMutex);
        m_Observers[key].push_back(observer);
    }
    if (notifyNow)
        observer->SettingsChanged(key);
}

void SettingsProvider::RemoveObserver(SettingsObserver* observer, const std::string& key)
{
    std::lock_guard<std::recursive_mutex> lock(m_ObserversMutex);
    auto removeFrom = [observer](std::vector<SettingsObserver*>& list) {
        list.erase(std::remove(list.begin(), list.end(), observer), list.end());
    };
    if (!key.empty())
    {
        removeFrom(m_Observers[key]);
        return;
    }
    for (auto& entry : m_Observers)
        removeFrom(entry.second);
}

bool SettingsProvider::HasObservers(const std::string& key)
{
    std::lock_guard<std::recursive_mutex> lock(m_ObserversMutex);
    const auto found = m_Observers.find(key);
    return found != m_Observers.end() && !found->second.empty();
}

bool SettingsProvider::IsRegistered(SettingsObserver* observer, const std::string& key)
{
    std::lock_guard<std::recursive_mutex> lock(m_ObserversMutex);
    const std::vector<SettingsObserver*>& current = m_Observers[key];
    return std::find(current.begin(), current.end(), observer) != current.end();
}

void SettingsProvider::NotifyObservers(const std::string& key)
{
    std::vector<SettingsObserver*> observers;
    {
        std::lock_guard<std::recursive_mutex> lock(m_ObserversMutex);
        auto found = m_Observers.find(key);
        if (found == m_Observers.end())
            return;
        // A copy: an observer may add or remove registrations while it is told.
        observers = found->second;
    }
    for (SettingsObserver* observer : observers)
    {
        if (IsRegistered(observer, key))
            observer->SettingsChanged(key);
    }
}
