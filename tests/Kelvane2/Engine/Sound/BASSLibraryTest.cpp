#include "BASSLibrary.h"

#include <gtest/gtest.h>

namespace
{
int s_fakeError = 0;

int FakeErrorGetCode()
{
    return s_fakeError;
}
}

TEST(BASSLibrary, BindsEveryEntryPointOnce)
{
    ASSERT_TRUE(LoadBASSLibrary());
#define EXPECT_BOUND(result, name, parameters) EXPECT_NE(name, nullptr) << #name;
    BASS_ENTRY_POINTS(EXPECT_BOUND)
#undef EXPECT_BOUND
    const auto pause = BASS_Pause;
    EXPECT_TRUE(LoadBASSLibrary());
    EXPECT_EQ(BASS_Pause, pause);
    EXPECT_EQ(BASS_GetVersion() >> 16, 0x0204u);
}

TEST(BASSLibrary, ErrorNames)
{
    ASSERT_TRUE(LoadBASSLibrary());
    const auto real = BASS_ErrorGetCode;
    BASS_ErrorGetCode = FakeErrorGetCode;
    const std::pair<int, const char*> cases[] = {
        {0, "BASS_OK"},
        {4, "BASS_ERROR_BUFLOST"},
        {5, "BASS_ERROR_HANDLE"},
        {14, "BASS_ERROR_ALREADY"},
        {29, "BASS_ERROR_NOHW"},
        {45, "BASS_ERROR_ENDED"},
        {-1, "BASS_ERROR_UNKNOWN"},
        {10, "10"},
        {26, "26"},
        {1000, "1000"},
        {-7, "-7"},
    };
    for (const auto& entry : cases)
    {
        s_fakeError = entry.first;
        EXPECT_EQ(GetBASSErrorName(), entry.second);
    }
    BASS_ErrorGetCode = real;

    // The real library's code after a failed call.
    EXPECT_FALSE(BASS_ChannelPlay(12345, 0));
    EXPECT_EQ(GetBASSErrorName(), "BASS_ERROR_HANDLE");
}
