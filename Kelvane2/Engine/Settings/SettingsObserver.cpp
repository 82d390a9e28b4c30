#include "SettingsObserver.h"

#include "SettingsProvider.h"

SettingsObserver::SettingsObserver(SettingsProvider* settings)
    : m_Settings(settings)
{
}

SettingsObserver::~SettingsObserver()
{
    if (m_Settings)
        m_Settings->RemoveObserver(this, "");
}
