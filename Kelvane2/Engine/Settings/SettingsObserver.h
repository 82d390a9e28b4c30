#pragma once

#include <string>

class SettingsProvider;

// Base of every object that follows settings keys. Unregisters itself from
// its provider when destroyed.
class SettingsObserver
{
public:
    explicit SettingsObserver(SettingsProvider* settings);
    virtual ~SettingsObserver();

    virtual void SettingsChanged(const std::string& key) = 0;

protected:
    SettingsProvider* m_Settings;
};
