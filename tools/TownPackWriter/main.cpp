// Writes the towns' traffic test kit into the folder named on the command line.
#include "TownPackWriter.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "TownPacks", TownPack::Write);
}
