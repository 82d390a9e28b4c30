#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

class SettingsObserver;

// The settings interface of the engine side: typed values by key and a
// registry of observers per key. The program's settings store implements it.
class SettingsProvider
{
public:
    virtual ~SettingsProvider() = default;

    virtual void Save() = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;

    // Appends the observer to the key's list; with notifyNow it hears the key at once.
    void AddObserver(SettingsObserver* observer, const std::string& key, bool notifyNow);
    // Removes every registration of the observer under key, or under every key when key is empty.
    void RemoveObserver(SettingsObserver* observer, const std::string& key);
    // Whether any observer follows the key.
    bool HasObservers(const std::string& key);

protected:
    // Tells every observer of key, in registration order. An observer may
    // unregister itself (or others) while it is told.
    void NotifyObservers(const std::string& key);

private:
    bool IsRegistered(SettingsObserver* observer, const std::string& key);

protected:

    // Observers register from the load thread while the GUI thread notifies.
    std::recursive_mutex m_ObserversMutex;
    std::map<std::string, std::vector<SettingsObserver*>> m_Observers;
};
