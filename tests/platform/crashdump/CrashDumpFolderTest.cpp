// Which file names are the crash handler's dumps.

#include "CrashDumpFolder.h"

#include <gtest/gtest.h>

TEST(CrashDumpFolder, OnlyUuidNamesAreDumps)
{
    const std::pair<const char*, bool> cases[] = {
        {"0f1e2d3c-4b5a-4978-8a6b-5c4d3e2f1a0b.dmp", true},
        {"0F1E2D3C-4B5A-4978-8A6B-5C4D3E2F1A0B.dmp", false},
        {"0f1e2d3c-4b5a-4978-8a6b-5c4d3e2f1a0b.txt", false},
        {"0f1e2d3c4b5a-4978-8a6b-5c4d3e2f1a0b-.dmp", false},
        {"0f1e2d3c-4b5a-4978-8a6b-5c4d3e2f1a0.dmp", false},
        {"../e2d3c-4b5a-4978-8a6b-5c4d3e2f1a0b.dmp", false},
        {"notes.dmp", false},
        {"", false},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(expected, IsCrashDumpName(name)) << name;
}
