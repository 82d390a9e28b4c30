// Writes the scene-framework test pack into the folder named on the command line.
#include "FrameworkPackWriter.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: FrameworkTestPack <folder>\n");
        return 2;
    }
    if (!FrameworkPack::Write(argv[1]))
    {
        std::fprintf(stderr, "FrameworkTestPack: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
