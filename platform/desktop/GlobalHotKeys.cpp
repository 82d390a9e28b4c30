#include "GlobalHotKeys.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace
{
// Windows virtual-key codes and the keysyms of the keys they name.
const std::map<uint32_t, uint32_t>& VirtualKeyTable()
{
    static const std::map<uint32_t, uint32_t> table = [] {
        std::map<uint32_t, uint32_t> keys = {
            {0x08, XK_BackSpace},
            {0x09, XK_Tab},
            {0x0C, XK_Clear},
            {0x0D, XK_Return},
            {0x13, XK_Pause},
            {0x14, XK_Caps_Lock},
            {0x1B, XK_Escape},
            {0x20, XK_space},
            {0x21, XK_Prior},
            {0x22, XK_Next},
            {0x23, XK_End},
            {0x24, XK_Home},
            {0x25, XK_Left},
            {0x26, XK_Up},
            {0x27, XK_Right},
            {0x28, XK_Down},
            {0x29, XK_Select},
            {0x2A, XK_Print},
            {0x2B, XK_Execute},
            {0x2C, XK_Sys_Req},
            {0x2D, XK_Insert},
            {0x2E, XK_Delete},
            {0x2F, XK_Help},
            {0x5B, XK_Super_L},
            {0x5C, XK_Super_R},
            {0x5D, XK_Menu},
            {0x5F, XF86XK_Sleep},
            {0x6A, XK_KP_Multiply},
            {0x6B, XK_KP_Add},
            {0x6C, XK_KP_Separator},
            {0x6D, XK_KP_Subtract},
            {0x6E, XK_KP_Decimal},
            {0x6F, XK_KP_Divide},
            {0x90, XK_Num_Lock},
            {0x91, XK_Scroll_Lock},
            {0xA6, XF86XK_Back},
            {0xA7, XF86XK_Forward},
            {0xA8, XF86XK_Refresh},
            {0xA9, XF86XK_Stop},
            {0xAA, XF86XK_Search},
            {0xAB, XF86XK_Favorites},
            {0xAC, XF86XK_HomePage},
            {0xAD, XF86XK_AudioMute},
            {0xAE, XF86XK_AudioLowerVolume},
            {0xAF, XF86XK_AudioRaiseVolume},
            {0xB0, XF86XK_AudioNext},
            {0xB1, XF86XK_AudioPrev},
            {0xB2, XF86XK_AudioStop},
            {0xB3, XF86XK_AudioPlay},
            {0xB4, XF86XK_Mail},
            {0xBA, XK_semicolon},
            {0xBB, XK_equal},
            {0xBC, XK_comma},
            {0xBD, XK_minus},
            {0xBE, XK_period},
            {0xBF, XK_slash},
            {0xC0, XK_grave},
            {0xDB, XK_bracketleft},
            {0xDC, XK_backslash},
            {0xDD, XK_bracketright},
            {0xDE, XK_apostrophe},
        };
        for (uint32_t digit = 0; digit <= 9; ++digit)
        {
            keys[0x30 + digit] = XK_0 + digit;
            keys[0x60 + digit] = XK_KP_0 + digit;
        }
        for (uint32_t letter = 0; letter < 26; ++letter)
            keys[0x41 + letter] = XK_a + letter;
        for (uint32_t function = 0; function < 24; ++function)
            keys[0x70 + function] = XK_F1 + function;
        return keys;
    }();
    return table;
}

// The X modifiers of the hot-key flags.
uint16_t ModifierMask(uint32_t modifiers)
{
    uint16_t mask = 0;
    if (modifiers & HotKey::kAlt)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & HotKey::kControl)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & HotKey::kShift)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & HotKey::kMeta)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

const uint16_t kCombinationMask = XCB_MOD_MASK_1 | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_4;
}

GlobalHotKeys::GlobalHotKeys(xcb_connection_t* connection)
    : m_Connection(connection)
{
    if (!m_Connection)
        return;
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_Connection));
    if (screens.rem > 0)
        m_Root = screens.data->root;
    else
        m_Connection = nullptr;
}

GlobalHotKeys::~GlobalHotKeys()
{
    for (const Grabbed& grabbed : m_Grabbed)
        UngrabAll(grabbed);
    if (!m_Grabbed.empty())
        WaitUntilServerHandled();
}

uint32_t GlobalHotKeys::KeysymOfVirtualKey(uint32_t virtualKey)
{
    const auto found = VirtualKeyTable().find(virtualKey);
    return found == VirtualKeyTable().end() ? 0 : found->second;
}

uint8_t GlobalHotKeys::KeycodeOfKeysym(uint32_t keysym) const
{
    const xcb_setup_t* setup = xcb_get_setup(m_Connection);
    const uint8_t first = setup->min_keycode;
    const uint8_t count = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    xcb_get_keyboard_mapping_reply_t* mapping =
        xcb_get_keyboard_mapping_reply(m_Connection, xcb_get_keyboard_mapping(m_Connection, first, count), nullptr);
    if (!mapping)
        return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
    const int perKeycode = mapping->keysyms_per_keycode;
    uint8_t keycode = 0;
    // The key that carries the keysym unshifted first, as XKeysymToKeycode looks.
    for (int column = 0; column < perKeycode && !keycode; ++column)
    {
        for (int key = 0; key < count; ++key)
        {
            if (keysyms[key * perKeycode + column] == keysym)
            {
                keycode = static_cast<uint8_t>(first + key);
                break;
            }
        }
    }
    std::free(mapping);
    return keycode;
}

uint16_t GlobalHotKeys::NumLockMask() const
{
    const uint8_t numLock = KeycodeOfKeysym(XK_Num_Lock);
    xcb_get_modifier_mapping_reply_t* mapping =
        xcb_get_modifier_mapping_reply(m_Connection, xcb_get_modifier_mapping(m_Connection), nullptr);
    if (!mapping)
        return 0;
    const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(mapping);
    const int perModifier = mapping->keycodes_per_modifier;
    uint16_t mask = 0;
    for (int modifier = 0; modifier < 8 && numLock; ++modifier)
    {
        for (int i = 0; i < perModifier; ++i)
        {
            if (keycodes[modifier * perModifier + i] == numLock)
                mask = static_cast<uint16_t>(1u << modifier);
        }
    }
    std::free(mapping);
    return mask;
}

bool GlobalHotKeys::Grab(const HotKey& key)
{
    if (!m_Connection)
        return false;
    const uint32_t keysym = KeysymOfVirtualKey(key.virtualKey);
    const uint8_t keycode = keysym ? KeycodeOfKeysym(keysym) : 0;
    if (!keycode)
        return false;
    Grabbed grabbed{key, keycode, ModifierMask(key.modifiers)};
    const uint16_t numLock = NumLockMask();
    bool refused = false;
    for (const uint16_t locks : {uint16_t(0), uint16_t(XCB_MOD_MASK_LOCK), numLock,
                                 static_cast<uint16_t>(XCB_MOD_MASK_LOCK | numLock)})
    {
        const xcb_void_cookie_t cookie =
            xcb_grab_key_checked(m_Connection, 0, m_Root, static_cast<uint16_t>(grabbed.modifierMask | locks), keycode,
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t* error = xcb_request_check(m_Connection, cookie))
        {
            refused = true;
            std::free(error);
        }
    }
    if (refused)
    {
        // Another client holds the combination: none of it stays grabbed.
        UngrabAll(grabbed);
        WaitUntilServerHandled();
        return false;
    }
    m_Grabbed.push_back(grabbed);
    return true;
}

void GlobalHotKeys::UngrabAll(const Grabbed& grabbed)
{
    if (!m_Connection)
        return;
    const uint16_t numLock = NumLockMask();
    for (const uint16_t locks : {uint16_t(0), uint16_t(XCB_MOD_MASK_LOCK), numLock,
                                 static_cast<uint16_t>(XCB_MOD_MASK_LOCK | numLock)})
        xcb_ungrab_key(m_Connection, grabbed.keycode, m_Root, static_cast<uint16_t>(grabbed.modifierMask | locks));
}

void GlobalHotKeys::Ungrab(const HotKey& key)
{
    const auto found = std::find_if(m_Grabbed.begin(), m_Grabbed.end(),
                                    [&key](const Grabbed& grabbed) { return grabbed.key == key; });
    if (found == m_Grabbed.end())
        return;
    UngrabAll(*found);
    WaitUntilServerHandled();
    m_Grabbed.erase(found);
}

void GlobalHotKeys::WaitUntilServerHandled()
{
    // A flush only writes the ungrabs out; the server may still serve another
    // program's grab of the same keys first. A round trip returns once the
    // server has handled them, so the keys are free when the caller goes on.
    if (m_Connection)
        std::free(xcb_get_input_focus_reply(m_Connection, xcb_get_input_focus(m_Connection), nullptr));
}

std::optional<HotKey> GlobalHotKeys::PressedHotKey(const void* event) const
{
    if (!m_Connection || !event)
        return std::nullopt;
    const auto* generic = static_cast<const xcb_generic_event_t*>(event);
    if ((generic->response_type & 0x7F) != XCB_KEY_PRESS)
        return std::nullopt;
    const auto* press = static_cast<const xcb_key_press_event_t*>(event);
    if (press->event != m_Root)
        return std::nullopt;
    const uint16_t modifiers = press->state & kCombinationMask;
    for (const Grabbed& grabbed : m_Grabbed)
    {
        if (grabbed.keycode == press->detail && grabbed.modifierMask == modifiers)
            return grabbed.key;
    }
    return std::nullopt;
}
