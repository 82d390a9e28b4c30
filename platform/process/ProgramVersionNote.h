#pragma once

// The version stamp of a Lumerant program: an ELF note (owner "Lumerant",
// type 1) whose 8 bytes hold two little-endian 32-bit words, major << 16 | minor
// and patch << 16 | build, the way a file version is kept in two words.
// The companion programs read it from the installed main program.
//
// Put LUMERANT_PROGRAM_VERSION_NOTE(1, 6, 0, 539); once, at namespace scope,
// in one source file of the program.

#define LUMERANT_VERSION_NOTE_OWNER "Lumerant"
#define LUMERANT_VERSION_NOTE_TYPE 1

#define LUMERANT_PROGRAM_VERSION_NOTE_TEXT(major, minor, patch, build)                                        \
    __asm__(".pushsection .note.lumerant.version,\"a\",@note\n"                                               \
            ".balign 4\n"                                                                                     \
            ".long 9\n"                                                                                       \
            ".long 8\n"                                                                                       \
            ".long 1\n"                                                                                       \
            ".asciz \"Lumerant\"\n"                                                                           \
            ".balign 4\n"                                                                                     \
            ".long ((" #major ") << 16) | (" #minor ")\n"                                                     \
            ".long ((" #patch ") << 16) | (" #build ")\n"                                                     \
            ".popsection\n")
// One more level so that macro arguments are expanded before they become text.
#define LUMERANT_PROGRAM_VERSION_NOTE(major, minor, patch, build)                                             \
    LUMERANT_PROGRAM_VERSION_NOTE_TEXT(major, minor, patch, build)
