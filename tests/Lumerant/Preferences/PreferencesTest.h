#pragma once

#include "Lumerant.h"
#include "Preferences.h"
#include "ProductManager.h"
#include "Settings.h"
#include "ui_Lumerant.h"

#include "Lumerant/MainWindow/MainWindowTest.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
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

// While it lives, reads the first message box that opens on the window
// (message, details, first button) and closes it with its first button.
class DialogReader
{
public:
    explicit DialogReader(QWidget& window)
    {
        QObject::connect(&m_Poll, &QTimer::timeout, [this, &window] {
            QWidget* panel = window.findChild<QWidget*>(QStringLiteral("OverlayDialog"));
            if (!panel || !panel->isVisible() || !m_Texts.isEmpty())
                return;
            auto* button = panel->findChild<QPushButton*>(QStringLiteral("button1"));
            m_Texts << panel->findChild<QLabel*>(QStringLiteral("message"))->text()
                    << panel->findChild<QLabel*>(QStringLiteral("details"))->text() << button->text();
            button->click();
        });
        m_Poll.start(20);
    }

    // Waits up to the time-out for a box; its texts, empty when none opened.
    QStringList Wait(int timeoutMs)
    {
        (void)QTest::qWaitFor([this] { return !m_Texts.isEmpty(); }, timeoutMs);
        return m_Texts;
    }

private:
    QTimer m_Poll;
    QStringList m_Texts;
};
