#include "FakeDesktopInput.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace
{
// One connection for the whole test program.
Display* TestDisplay()
{
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

KeyCode Keycode(const std::string& name)
{
    return XKeysymToKeycode(TestDisplay(), XStringToKeysym(name.c_str()));
}

void Key(const std::string& name, bool press)
{
    XTestFakeKeyEvent(TestDisplay(), Keycode(name), press ? True : False, CurrentTime);
}
}

namespace FakeDesktopInput
{
void PressKey(const std::vector<std::string>& modifiers, const std::string& key, bool release)
{
    for (const std::string& modifier : modifiers)
        Key(modifier, true);
    Key(key, true);
    if (release)
        Key(key, false);
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
        Key(*modifier, false);
    XSync(TestDisplay(), False);
}

void ReleaseKey(const std::string& key)
{
    Key(key, false);
    XSync(TestDisplay(), False);
}

void MovePointer(int x, int y)
{
    XTestFakeMotionEvent(TestDisplay(), -1, x, y, CurrentTime);
    XSync(TestDisplay(), False);
}

void PressButton(unsigned int button)
{
    XTestFakeButtonEvent(TestDisplay(), button, True, CurrentTime);
    XTestFakeButtonEvent(TestDisplay(), button, False, CurrentTime);
    XSync(TestDisplay(), False);
}
}
