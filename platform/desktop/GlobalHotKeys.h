#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct xcb_connection_t;

// A system-wide key combination as the program names it: a Windows
// virtual-key code and the modifier flags of RegisterHotKey.
struct HotKey
{
    static const uint32_t kAlt = 0x0001;
    static const uint32_t kControl = 0x0002;
    static const uint32_t kShift = 0x0004;
    static const uint32_t kMeta = 0x0008;

    uint32_t virtualKey = 0;
    uint32_t modifiers = 0;

    bool operator==(const HotKey& other) const
    {
        return virtualKey == other.virtualKey && modifiers == other.modifiers;
    }
};

// System-wide hot keys: passive grabs of key combinations on the root window.
// They are made on the connection whose events the program's event loop reads
// (the GUI toolkit's), so a press arrives there whichever window has the
// focus, and no other program sees it. A virtual key becomes the key that
// carries its keysym (the keypad's "*", "+", "-", "/" and separator, the media
// and volume keys included); the flags become Control, Mod1 (Alt), Shift and
// Mod4. Each combination is grabbed also with Caps Lock and Num Lock on.
// GUI thread only (the thread that reads the connection).
class GlobalHotKeys
{
public:
    // With a null connection nothing is grabbed and no event matches.
    explicit GlobalHotKeys(xcb_connection_t* connection);
    // Releases every grab it holds.
    ~GlobalHotKeys();
    GlobalHotKeys(const GlobalHotKeys&) = delete;
    GlobalHotKeys& operator=(const GlobalHotKeys&) = delete;

    // False when the keyboard has no key for the virtual key, or another
    // client holds the combination already.
    bool Grab(const HotKey& key);
    // Releases the combination (nothing when it is not held).
    void Ungrab(const HotKey& key);
    // The held combination that an event of the connection (an
    // xcb_generic_event_t) presses; none for every other event.
    std::optional<HotKey> PressedHotKey(const void* event) const;

    // The X keysym of a Windows virtual-key code; 0 for keys without one.
    static uint32_t KeysymOfVirtualKey(uint32_t virtualKey);

private:
    struct Grabbed
    {
        HotKey key;
        uint8_t keycode = 0;
        uint16_t modifierMask = 0;
    };

    uint8_t KeycodeOfKeysym(uint32_t keysym) const;
    uint16_t NumLockMask() const;
    void UngrabAll(const Grabbed& grabbed);
    void WaitUntilServerHandled();

    xcb_connection_t* m_Connection;
    uint32_t m_Root = 0;
    std::vector<Grabbed> m_Grabbed;
};
