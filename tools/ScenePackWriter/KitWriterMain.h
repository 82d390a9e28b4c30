#pragma once

#include <cstdio>
#include <exception>
#include <string>

// The whole main of a kit writer, which writes its files into the folder
// named on its command line: 0 when written, 1 when it could not write
// (a writer's exception, as a missing source package, is printed), 2 for a
// wrong command line.
//     int main(int argc, char** argv) { return KitWriterMain(argc, argv, "TarnwickPacks", TarnwickKit::Write); }
inline int KitWriterMain(int argc, char** argv, const char* program, bool (*write)(const std::string& folder))
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <folder>\n", program);
        return 2;
    }
    bool written = false;
    try
    {
        written = write(argv[1]);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "%s: %s\n", program, error.what());
    }
    if (!written)
    {
        std::fprintf(stderr, "%s: cannot write into %s\n", program, argv[1]);
        return 1;
    }
    return 0;
}
