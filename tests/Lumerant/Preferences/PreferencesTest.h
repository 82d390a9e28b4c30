#pragma once

#include "Lumerant.h"
#include "Preferences.h"
#include "ProductManager.h"
#include "Settings.h"
#include "ui_Lumerant.h"

#include "Lumerant/MainWindow/MainWindowTest.h"

#include <QSettings>
#include <QVariantMap>

#include <memory>

// The main window with its preferences, screen saver and sound pages bound
// to the settings of a fresh configuration folder. Store() writes settings
// as an earlier run left them; Build() makes the window and binds the pages.
class PreferencesTest : public MainWindowTest
{
protected:
    ~PreferencesTest() override
    {
        m_Preferences.reset();
        m_Window.reset();
        // The interval list stores the change date through the product manager.
        delete ProductManager::Instance();
    }

    static void Store(const QVariantMap& values)
    {
        QSettings settings;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings.setValue(it.key(), it.value());
        settings.sync();
    }

    void Build()
    {
        m_Preferences.reset();
        m_Window = std::make_unique<Lumerant>();
        m_Preferences = std::make_unique<Preferences>(m_Window->ui.get());
    }

    Ui_LumerantClass& Form() { return *m_Window->ui; }
    static Settings* S() { return Settings::Instance(); }

    std::unique_ptr<Lumerant> m_Window;
    std::unique_ptr<Preferences> m_Preferences;
};
