// The global shortcut on an X server of the test's own: key combinations
// pressed through XTest reach the shortcut whichever window has the focus.
#include "FakeDesktopInput.h"
#include "Lumerant/TestSupport/LumerantTestApp.h"

#include <GlobalHotKeys.h>
#include <HostTestTools.h>
#include <PrivateServerMonitors.h>
#include <QGlobalShortcut.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <xcb/xcb.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Another program on the same server, trying to take combinations for itself.
class OtherProgram
{
public:
    OtherProgram()
        : m_Connection(xcb_connect(nullptr, nullptr))
        , m_HotKeys(std::make_unique<GlobalHotKeys>(m_Connection))
    {
    }
    ~OtherProgram()
    {
        m_HotKeys.reset();
        xcb_disconnect(m_Connection);
    }
    // Whether the combination is free: the other program gets it (and lets it go again).
    bool CanTake(const HotKey& key)
    {
        if (!m_HotKeys->Grab(key))
            return false;
        m_HotKeys->Ungrab(key);
        return true;
    }

private:
    xcb_connection_t* m_Connection;
    std::unique_ptr<GlobalHotKeys> m_HotKeys;
};

const HotKey kCtrlAltS{0x53, HotKey::kControl | HotKey::kAlt};

class GlobalShortcutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!OnPrivateServer())
            return;
        m_App = std::make_unique<LumerantTestApp>("shortcut", "xcb");
        m_Shortcut = std::make_unique<QGlobalShortcut>(nullptr);
        QObject::connect(m_Shortcut.get(), &QGlobalShortcut::activated, [this] { ++m_Activations; });
    }
    void TearDown() override
    {
        m_Shortcut.reset();
        m_App.reset();
    }

    // Presses the combination and gives the event loop time to hear it.
    int Press(const std::vector<std::string>& modifiers, const std::string& key)
    {
        const int before = m_Activations;
        FakeDesktopInput::PressKey(modifiers, key);
        WaitFor(
            [&] {
                QCoreApplication::processEvents();
                return m_Activations != before;
            },
            std::chrono::milliseconds(500));
        return m_Activations - before;
    }

    std::unique_ptr<LumerantTestApp> m_App;
    std::unique_ptr<QGlobalShortcut> m_Shortcut;
    int m_Activations = 0;
};

struct ComboCase
{
    const char* name;
    const char* sequence;
    std::vector<std::string> modifiers;
    std::string key;
    int activations;
};
}

TEST_F(GlobalShortcutTest, CombinationsFireOnlyForTheirKeys)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    const ComboCase cases[] = {
        {"Ctrl+Alt+S", "Ctrl+Alt+S", {"Control_L", "Alt_L"}, "s", 1},
        {"Ctrl+S is not Ctrl+Alt+S", "Ctrl+Alt+S", {"Control_L"}, "s", 0},
        {"Shift+* on the keypad", "Shift+*", {"Shift_L"}, "KP_Multiply", 1},
        {"Shift+* of the main keys", "Shift+*", {"Shift_L"}, "8", 0},
        {"first of two", "Ctrl+A, Ctrl+B", {"Control_L"}, "a", 1},
        {"second of two", "Ctrl+A, Ctrl+B", {"Control_L"}, "b", 1},
        // Ctrl+A and Alt+B share their identifier.
        {"first of a colliding pair", "Ctrl+A, Alt+B", {"Control_L"}, "a", 1},
        {"second of a colliding pair", "Ctrl+A, Alt+B", {"Alt_L"}, "b", 1},
        {"Ctrl++ is the keypad's add", "Ctrl++", {"Control_L"}, "KP_Add", 1},
        {"Meta+F12", "Meta+F12", {"Super_L"}, "F12", 1},
    };
    for (const ComboCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(m_Shortcut->setShortcut(QKeySequence(QString::fromLatin1(c.sequence))));
        EXPECT_EQ(c.activations, Press(c.modifiers, c.key));
    }
}

TEST_F(GlobalShortcutTest, DisabledShortcutStaysGrabbedButSilent)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    OtherProgram other;
    ASSERT_TRUE(other.CanTake(kCtrlAltS));
    m_Shortcut->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+S")));
    EXPECT_FALSE(other.CanTake(kCtrlAltS));

    m_Shortcut->setEnabled(false);
    EXPECT_EQ(0, Press({"Control_L", "Alt_L"}, "s"));
    EXPECT_FALSE(other.CanTake(kCtrlAltS)) << "still grabbed";
    m_Shortcut->setEnabled(true);
    EXPECT_EQ(1, Press({"Control_L", "Alt_L"}, "s"));
}

TEST_F(GlobalShortcutTest, NewSequenceReleasesTheOldGrabs)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    OtherProgram other;
    const HotKey f5{0x74, HotKey::kShift};
    m_Shortcut->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+S")));
    m_Shortcut->setShortcut(QKeySequence(QStringLiteral("Shift+F5")));
    EXPECT_TRUE(other.CanTake(kCtrlAltS));
    EXPECT_FALSE(other.CanTake(f5));
    EXPECT_EQ(0, Press({"Control_L", "Alt_L"}, "s"));
    EXPECT_EQ(1, Press({"Shift_L"}, "F5"));

    // The empty sequence of the default setting holds nothing.
    m_Shortcut->setShortcut(QKeySequence());
    EXPECT_TRUE(other.CanTake(f5));
    EXPECT_EQ(0, Press({"Shift_L"}, "F5"));

    m_Shortcut->setShortcut(QKeySequence(QStringLiteral("Shift+F5")));
    m_Shortcut.reset();
    EXPECT_TRUE(other.CanTake(f5)) << "the shortcut's end releases its keys";
}
