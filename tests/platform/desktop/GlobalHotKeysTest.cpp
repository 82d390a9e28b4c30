#include "GlobalHotKeys.h"
#include "XTestDisplay.h"

#include <X11/XF86keysym.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

namespace
{
TEST(GlobalHotKeys, VirtualKeysNameTheirKeysyms)
{
    const struct
    {
        uint32_t virtualKey;
        uint32_t keysym;
    } cases[] = {
        {0x41, XK_a},          {0x5A, XK_z},           {0x30, XK_0},           {0x39, XK_9},
        {0x1B, XK_Escape},     {0x20, XK_space},       {0x21, XK_Prior},       {0x2E, XK_Delete},
        {0x6A, XK_KP_Multiply}, {0x6B, XK_KP_Add},     {0x6C, XK_KP_Separator}, {0x6D, XK_KP_Subtract},
        {0x6F, XK_KP_Divide},  {0x70, XK_F1},          {0x87, XK_F24},         {0xAD, XF86XK_AudioMute},
        {0xAE, XF86XK_AudioLowerVolume}, {0xAF, XF86XK_AudioRaiseVolume}, {0xB0, XF86XK_AudioNext},
        {0xB1, XF86XK_AudioPrev}, {0xB2, XF86XK_AudioStop}, {0xB3, XF86XK_AudioPlay}, {0x00, 0},
        {0x07, 0},             {0x3B, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.keysym, GlobalHotKeys::KeysymOfVirtualKey(c.virtualKey)) << std::hex << c.virtualKey;
}

// The layer on an XCB connection of the test's own, as the GUI toolkit would hold it.
class GlobalHotKeysTest : public XTestDisplay
{
protected:
    void SetUp() override
    {
        XTestDisplay::SetUp();
        m_Connection = xcb_connect(ServerName().c_str(), nullptr);
        ASSERT_EQ(0, xcb_connection_has_error(m_Connection));
    }
    void TearDown() override
    {
        xcb_disconnect(m_Connection);
        XTestDisplay::TearDown();
    }

    void Press(const std::vector<KeySym>& modifiers, KeySym key)
    {
        for (const KeySym modifier : modifiers)
            XTestFakeKeyEvent(m_Display, XKeysymToKeycode(m_Display, modifier), True, CurrentTime);
        XTestFakeKeyEvent(m_Display, XKeysymToKeycode(m_Display, key), True, CurrentTime);
        XTestFakeKeyEvent(m_Display, XKeysymToKeycode(m_Display, key), False, CurrentTime);
        for (const KeySym modifier : modifiers)
            XTestFakeKeyEvent(m_Display, XKeysymToKeycode(m_Display, modifier), False, CurrentTime);
        XSync(m_Display, False);
    }

    // A lock key pressed once: its lock goes on or off.
    void Toggle(KeySym lockKey) { Press({}, lockKey); }

    // The hot key of the first press event that reaches the connection in time.
    std::optional<HotKey> NextPress(const GlobalHotKeys& keys)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < end)
        {
            xcb_generic_event_t* event = xcb_poll_for_event(m_Connection);
            if (!event)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            const bool press = (event->response_type & 0x7F) == XCB_KEY_PRESS;
            const std::optional<HotKey> key = keys.PressedHotKey(event);
            std::free(event);
            if (press)
                return key;
        }
        return std::nullopt;
    }

    xcb_connection_t* m_Connection = nullptr;
};

const HotKey kShiftMultiply{0x6A, HotKey::kShift};

TEST_F(GlobalHotKeysTest, PressesArriveWithTheLocksOnAndOnlyForTheGrabbedKey)
{
    GlobalHotKeys keys(m_Connection);
    ASSERT_TRUE(keys.Grab(kShiftMultiply));
    xcb_flush(m_Connection);

    Press({XK_Shift_L}, XK_KP_Multiply);
    EXPECT_EQ(kShiftMultiply, NextPress(keys));
    Toggle(XK_Num_Lock);
    Toggle(XK_Caps_Lock);
    Press({XK_Shift_L}, XK_KP_Multiply);
    EXPECT_EQ(kShiftMultiply, NextPress(keys)) << "Num Lock and Caps Lock on";
    Toggle(XK_Num_Lock);
    Toggle(XK_Caps_Lock);

    // The main keyboard's "*" is another key; without Shift it is another combination.
    Press({XK_Shift_L}, XK_8);
    Press({}, XK_KP_Multiply);
    EXPECT_FALSE(NextPress(keys).has_value());
}

TEST_F(GlobalHotKeysTest, ACombinationHasOneHolder)
{
    xcb_connection_t* otherConnection = xcb_connect(ServerName().c_str(), nullptr);
    {
        GlobalHotKeys keys(m_Connection);
        GlobalHotKeys other(otherConnection);
        const HotKey ctrlAltS{0x53, HotKey::kControl | HotKey::kAlt};
        EXPECT_TRUE(keys.Grab(ctrlAltS));
        EXPECT_FALSE(other.Grab(ctrlAltS));
        EXPECT_FALSE(keys.Grab(HotKey{0x07, 0})) << "no key for the virtual key";
        keys.Ungrab(ctrlAltS);
        EXPECT_TRUE(other.Grab(ctrlAltS));
        EXPECT_FALSE(keys.Grab(ctrlAltS));
    }
    // The layer gives its grabs back when it goes.
    GlobalHotKeys again(m_Connection);
    EXPECT_TRUE(again.Grab(HotKey{0x53, HotKey::kControl | HotKey::kAlt}));
    xcb_disconnect(otherConnection);
}

TEST(GlobalHotKeys, WithoutAConnectionNothingIsGrabbed)
{
    GlobalHotKeys keys(nullptr);
    EXPECT_FALSE(keys.Grab(kShiftMultiply));
    EXPECT_FALSE(keys.PressedHotKey(nullptr).has_value());
}
}
