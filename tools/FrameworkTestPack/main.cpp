// Writes the scene-framework test pack into the folder named on the command line.
#include "FrameworkPackWriter.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "FrameworkTestPack", FrameworkPack::Write);
}
