#pragma once

#include <cstdint>

// The SDL key code of an X keysym for the keys the host's key table knows
// (letters as lower case, digits, punctuation, Backspace, Tab, Return,
// Escape, Space, Delete, F1..F15, cursor keys, keypad, Ctrl, Shift, Alt);
// 0 for any other key.
uint32_t KeysymToKeyCode(unsigned long keysym);
