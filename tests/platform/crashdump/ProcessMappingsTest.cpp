#include "ProcessMappings.h"

#include <gtest/gtest.h>

TEST(ProcessMappings, ModulesAreTheExecutableFilesWithTheirWholeRange)
{
    const ProcessMappings mappings = ProcessMappings::Parse(
        "55d0a0000000-55d0a0001000 r--p 00000000 08:01 100 /opt/Lumerant/Lumerant\n"
        "55d0a0001000-55d0a0005000 r-xp 00001000 08:01 100 /opt/Lumerant/Lumerant\n"
        "55d0a0005000-55d0a0006000 rw-p 00005000 08:01 100 /opt/Lumerant/Lumerant\n"
        "55d0a0006000-55d0a0008000 rw-p 00000000 00:00 0 \n"
        "7f0000000000-7f0000100000 r--s 00000000 08:01 200 /usr/share/fonts/a font.ttf\n"
        "7f0000200000-7f0000210000 r--p 00000000 08:01 300 /usr/lib/libc.so.6\n"
        "7f0000210000-7f0000300000 r-xp 00010000 08:01 300 /usr/lib/libc.so.6\n"
        "7ffc00000000-7ffc00021000 rw-p 00000000 00:00 0 [stack]\n"
        "7ffc00100000-7ffc00102000 r-xp 00000000 00:00 0 [vdso]\n"
        "not a mapping line\n");

    ASSERT_EQ(9u, mappings.Mappings().size());
    EXPECT_EQ("/usr/share/fonts/a font.ttf", mappings.Mappings()[4].path) << "paths may hold blanks";
    const ProcessMappings::Mapping* stack = mappings.Find(0x7ffc00020ff8);
    ASSERT_NE(nullptr, stack);
    EXPECT_EQ("[stack]", stack->path);
    EXPECT_EQ(nullptr, mappings.Find(0x7ffc00021000));

    const std::vector<ProcessMappings::Module> modules = mappings.Modules();
    ASSERT_EQ(2u, modules.size()) << "no data file, no anonymous or special mapping";
    EXPECT_EQ("/opt/Lumerant/Lumerant", modules[0].path);
    EXPECT_EQ(0x55d0a0000000u, modules[0].base);
    EXPECT_EQ(0x6000u, modules[0].size);
    EXPECT_EQ("/usr/lib/libc.so.6", modules[1].path);
    EXPECT_EQ(0x100000u, modules[1].size);
}
