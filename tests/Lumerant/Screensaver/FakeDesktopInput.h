#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Input on the test's X display ($DISPLAY), through XTest:
// kept out of the tests' own files, whose Qt names X's macros would break.
namespace FakeDesktopInput
{
// Presses (and, with release, lets go of) the key of the keysym named as
// X names it ("Escape", "space", "KP_Multiply", "s"), with the modifier
// keys named before it held ("Control_L", "Alt_L", "Shift_L").
void PressKey(const std::vector<std::string>& modifiers, const std::string& key, bool release = true);
void ReleaseKey(const std::string& key);
void MovePointer(int x, int y);
void PressButton(unsigned int button);
}
