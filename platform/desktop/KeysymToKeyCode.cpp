#include "KeysymToKeyCode.h"

#include <X11/keysym.h>

namespace
{
struct KeyPair
{
    unsigned long keysym;
    uint32_t keyCode;
};

// Keys whose SDL code is not the keysym's Latin-1 value.
constexpr KeyPair kSpecialKeys[] = {
    {XK_BackSpace, 8}, {XK_Tab, 9}, {XK_ISO_Left_Tab, 9}, {XK_Return, 13}, {XK_Escape, 27},
    {XK_Delete, 127},
    {XK_Home, 0x4000004A}, {XK_Prior, 0x4000004B}, {XK_End, 0x4000004D}, {XK_Next, 0x4000004E},
    {XK_Right, 0x4000004F}, {XK_Left, 0x40000050}, {XK_Down, 0x40000051}, {XK_Up, 0x40000052},
    {XK_KP_Divide, 0x40000054}, {XK_KP_Multiply, 0x40000055}, {XK_KP_Subtract, 0x40000056},
    {XK_KP_Add, 0x40000057}, {XK_KP_Enter, 0x40000058},
    {XK_KP_1, 0x40000059}, {XK_KP_End, 0x40000059}, {XK_KP_2, 0x4000005A}, {XK_KP_Down, 0x4000005A},
    {XK_KP_3, 0x4000005B}, {XK_KP_Next, 0x4000005B}, {XK_KP_4, 0x4000005C}, {XK_KP_Left, 0x4000005C},
    {XK_KP_5, 0x4000005D}, {XK_KP_Begin, 0x4000005D}, {XK_KP_6, 0x4000005E}, {XK_KP_Right, 0x4000005E},
    {XK_KP_7, 0x4000005F}, {XK_KP_Home, 0x4000005F}, {XK_KP_8, 0x40000060}, {XK_KP_Up, 0x40000060},
    {XK_KP_9, 0x40000061}, {XK_KP_Prior, 0x40000061}, {XK_KP_0, 0x40000062}, {XK_KP_Insert, 0x40000062},
    {XK_KP_Equal, 0x40000067},
    {XK_Control_L, 0x400000E0}, {XK_Shift_L, 0x400000E1}, {XK_Alt_L, 0x400000E2}, {XK_Super_L, 0x400000E3},
    {XK_Control_R, 0x400000E4}, {XK_Shift_R, 0x400000E5}, {XK_Alt_R, 0x400000E6}, {XK_ISO_Level3_Shift, 0x400000E6},
    {XK_Super_R, 0x400000E7},
};
} // namespace

uint32_t KeysymToKeyCode(unsigned long keysym)
{
    if (keysym >= XK_F1 && keysym <= XK_F12)
        return static_cast<uint32_t>(0x4000003A + (keysym - XK_F1));
    if (keysym >= XK_F13 && keysym <= XK_F15)
        return static_cast<uint32_t>(0x40000068 + (keysym - XK_F13));
    if (keysym >= XK_A && keysym <= XK_Z)
        return static_cast<uint32_t>(keysym - XK_A + XK_a);
    // Printable ASCII keysyms equal their character, as SDL's key codes do.
    if (keysym >= XK_space && keysym <= XK_asciitilde)
        return static_cast<uint32_t>(keysym);
    for (const KeyPair& pair : kSpecialKeys)
    {
        if (pair.keysym == keysym)
            return pair.keyCode;
    }
    return 0;
}
