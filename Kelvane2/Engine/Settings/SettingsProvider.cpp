#include "SettingsProvider.h"

#include "SettingsObserver.h"

#include <algorithm>

void SettingsProvider::AddObserver(SettingsObserver* observer, const std::string& key, bool notifyNow)
{
    m_Observers[key].push_back(observer);
    if (notifyNow)
        observer->SettingsChanged(key);
}

void SettingsProvider::RemoveObserver(SettingsObserver* observer, const std::string& key)
{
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

void SettingsProvider::NotifyObservers(const std::string& key)
{
    auto found = m_Observers.find(key);
    if (found == m_Observers.end())
        return;
    // Work on a copy: an observer may add or remove registrations while it is told.
    const std::vector<SettingsObserver*> observers = found->second;
    for (SettingsObserver* observer : observers)
    {
        const std::vector<SettingsObserver*>& current = m_Observers[key];
        if (std::find(current.begin(), current.end(), observer) != current.end())
            observer->SettingsChanged(key);
    }
}
