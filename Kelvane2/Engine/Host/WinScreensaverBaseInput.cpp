// Keys and mouse motion: forwarded to the scene, or ending screen-saver mode
// once its input grace has passed.
#include "WinScreensaverBase.h"

#include "BaseApplication.h"

#include <map>
#include <mutex>

namespace
{
// Input in the first 3 s of screen-saver mode (the key or the mouse motion
// that started it) does not end it.
const int64_t kInputGraceTicks = 30000000;

std::map<uint32_t, uint32_t> BuildScanCodeTable()
{
    std::map<uint32_t, uint32_t> table = {
        {8, 14},           {9, 15},           {13, 28},          {27, 1},           {32, 57},
        {39, 40},          {45, 12},          {47, 53},          {59, 39},          {61, 13},
        {91, 26},          {92, 43},          {93, 27},          {127, 211},        {0x40000044, 87},
        {0x40000045, 88},  {0x40000068, 100}, {0x40000069, 101}, {0x4000006A, 102}, {0x4000004A, 199},
        {0x4000004B, 201}, {0x4000004D, 207}, {0x4000004E, 209}, {0x4000004F, 205}, {0x40000050, 203},
        {0x40000051, 208}, {0x40000052, 200}, {0x40000054, 181}, {0x40000055, 55},  {0x40000056, 74},
        {0x40000057, 78},  {0x40000059, 79},  {0x4000005A, 80},  {0x4000005B, 81},  {0x4000005C, 75},
        {0x4000005D, 76},  {0x4000005E, 77},  {0x4000005F, 71},  {0x40000060, 72},  {0x40000061, 73},
        {0x40000062, 82},  {0x40000067, 141}, {0x400000E0, 29},  {0x400000E1, 42},  {0x400000E3, 56},
        {0x400000E4, 157}, {0x400000E5, 54},  {0x400000E7, 184},
    };
    // '0' is the last key of the digit row.
    table['0'] = 11;
    for (uint32_t digit = 1; digit <= 9; ++digit)
        table['0' + digit] = digit + 1;
    const uint32_t letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                  49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    for (uint32_t letter = 0; letter < 26; ++letter)
        table['a' + letter] = letters[letter];
    // F1 to F10.
    for (uint32_t key = 0; key < 10; ++key)
        table[0x4000003A + key] = 59 + key;
    return table;
}
}

uint32_t WinScreensaverBase::TranslateKeyCode(uint32_t keyCode)
{
    static const std::map<uint32_t, uint32_t> table = BuildScanCodeTable();
    const auto found = table.find(keyCode);
    return found == table.end() ? 0 : found->second;
}

bool WinScreensaverBase::InputGraceOver() const
{
    return ClockNow() - m_ScreensaverModeStart >= kInputGraceTicks;
}

void WinScreensaverBase::OnKeyDown(uint32_t keyCode)
{
    if (!m_App)
        return;
    const uint32_t code = TranslateKeyCode(keyCode);
    if (m_ScreensaverMode && code != kSpaceScanCode)
    {
        if (InputGraceOver())
            ExitScreensaverMode();
        return;
    }
    std::lock_guard<std::recursive_mutex> frame(m_FrameMutex);
    m_App->onKeyDown(static_cast<int>(code));
}

void WinScreensaverBase::OnKeyUp(uint32_t keyCode)
{
    if (!m_App)
        return;
    if (InputGraceOver())
        ExitScreensaverMode();
    std::lock_guard<std::recursive_mutex> frame(m_FrameMutex);
    m_App->onKeyUp(static_cast<int>(TranslateKeyCode(keyCode)));
}

void WinScreensaverBase::OnMouseMotion(int x, int y, int dx, int dy)
{
    if (!m_App)
        return;
    if (m_ScreensaverMode)
    {
        if (InputGraceOver())
            ExitScreensaverMode();
        return;
    }
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float fdx = static_cast<float>(dx);
    const float fdy = static_cast<float>(dy);
    std::lock_guard<std::recursive_mutex> frame(m_FrameMutex);
    if (m_LeftButtonDown)
        m_App->onMouseDragLeft(fx, fy, fdx, fdy, -1);
    else if (m_RightButtonDown)
        m_App->onMouseDragRight(fx, fy, fdx, fdy, -1);
    else
        m_App->onMouseMove(fx, fy, fdx, fdy, -1);
}
