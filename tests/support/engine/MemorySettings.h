#pragma once

#include <SettingsProvider.h>

#include <map>
#include <mutex>
#include <string>

// Settings kept in memory, safe for the host's threads, for tests of code
// that reads and observes settings.
class MemorySettings : public SettingsProvider
{
public:
    // What storing a value does for the key's observers.
    enum class Notify
    {
        Never,
        OnChange,
        Always
    };

    explicit MemorySettings(Notify notify = Notify::Never) : m_Notify(notify) {}

    void Save() override {}
    bool GetBool(const std::string& key, bool defaultValue) override;
    void SetBool(const std::string& key, bool value) override;
    int GetInt(const std::string& key, int defaultValue) override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetString(const std::string& key, const std::string& value) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    void SetFloat(const std::string& key, float value) override;

    // Stores the value and tells the key's observers, as the program's store does.
    void Change(const std::string& key, int value);
    size_t ObserverCount(const std::string& key);

private:
    std::string Get(const std::string& key, const std::string& defaultValue);
    void Set(const std::string& key, const std::string& value);

    const Notify m_Notify;
    std::mutex m_Mutex;
    std::map<std::string, std::string> m_Values;
};
