#include "KeysymToKeyCode.h"
#include "MonitorList.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cstring>
#include <vector>

namespace
{
TEST(KeysymToKeyCode, GivesTheHostsKeyCodes)
{
    const struct
    {
        unsigned long keysym;
        uint32_t keyCode;
    } cases[] = {
        {XK_space, 32},          {XK_a, 97},           {XK_A, 97},           {XK_z, 122},
        {XK_0, 48},              {XK_9, 57},           {XK_minus, 45},       {XK_bracketright, 93},
        {XK_BackSpace, 8},       {XK_Tab, 9},          {XK_Return, 13},      {XK_Escape, 27},
        {XK_Delete, 127},        {XK_F1, 0x4000003A},  {XK_F10, 0x40000043}, {XK_F11, 0x40000044},
        {XK_F12, 0x40000045},    {XK_F13, 0x40000068}, {XK_F15, 0x4000006A}, {XK_Home, 0x4000004A},
        {XK_Prior, 0x4000004B},  {XK_Up, 0x40000052},  {XK_KP_0, 0x40000062}, {XK_KP_Add, 0x40000057},
        {XK_Control_L, 0x400000E0}, {XK_Shift_R, 0x400000E5}, {XK_Print, 0}, {0, 0},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(KeysymToKeyCode(entry.keysym), entry.keyCode) << std::hex << entry.keysym;
}

// A 128-byte base block with a valid header and the given descriptor at slot.
std::vector<uint8_t> Edid(int slot, uint8_t tag, const char* text)
{
    std::vector<uint8_t> edid(128, 0);
    const uint8_t header[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    std::memcpy(edid.data(), header, sizeof(header));
    // Slot 0 a detailed timing (non-zero pixel clock), like real monitors.
    edid[54] = 0x01;
    edid[55] = 0x1D;
    uint8_t* descriptor = edid.data() + 54 + 18 * slot;
    std::memset(descriptor, 0, 18);
    descriptor[3] = tag;
    std::memset(descriptor + 5, ' ', 13);
    std::memcpy(descriptor + 5, text, std::min<size_t>(std::strlen(text), 13));
    return edid;
}

TEST(EdidMonitorName, ReadsTheNameDescriptor)
{
    std::vector<uint8_t> edid = Edid(3, 0xFC, "DELL U2415\n");
    EXPECT_EQ(MonitorList::EdidMonitorName(edid.data(), edid.size()), "DELL U2415");
    edid = Edid(2, 0xFC, "ABCDEFGHIJKLM");
    EXPECT_EQ(MonitorList::EdidMonitorName(edid.data(), edid.size()), "ABCDEFGHIJKLM");
}

TEST(EdidMonitorName, EmptyForBadOrNamelessBlocks)
{
    std::vector<uint8_t> serialOnly = Edid(1, 0xFF, "12345\n");
    EXPECT_EQ(MonitorList::EdidMonitorName(serialOnly.data(), serialOnly.size()), "");
    std::vector<uint8_t> badHeader = Edid(1, 0xFC, "NAME\n");
    badHeader[0] = 0x12;
    EXPECT_EQ(MonitorList::EdidMonitorName(badHeader.data(), badHeader.size()), "");
    const std::vector<uint8_t> good = Edid(1, 0xFC, "NAME\n");
    EXPECT_EQ(MonitorList::EdidMonitorName(good.data(), 127), "");
    EXPECT_EQ(MonitorList::EdidMonitorName(nullptr, 0), "");
}

TEST(MonitorDpi, FromPhysicalSize)
{
    EXPECT_NEAR(MonitorList::Dpi(1920, 508), 96.0f, 0.01f);
    EXPECT_NEAR(MonitorList::Dpi(3840, 677), 144.07f, 0.1f);
    EXPECT_FLOAT_EQ(MonitorList::Dpi(1920, 0), 96.0f);
}
} // namespace
