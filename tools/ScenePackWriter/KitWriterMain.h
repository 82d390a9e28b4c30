#pragma once

#include <cstdio>
#include <string>

// The whole main of a kit writer, which writes its files into the folder
// named on its command line: 0 when written, 1 when it could not write,
// 2 for a wrong command line.
//     int main(int argc, char** argv) { return KitWriterMain(argc, argv, "TarnwickPacks", TarnwickKit::Write); }
inline int KitWriterMain(int argc, char** argv, const char* program, bool (*write)(const std::string& folder))
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <folder>\n", program);
        return 2;
    }
    if (!write(argv[1]))
    {
        std::fprintf(stderr, "%s: cannot write into %s\n", program, argv[1]);
        return 1;
    }
    return 0;
}
