// Writes the gardens' content kit into the folder named on the command line.
#include "GardenKitWriter.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "GardenPacks", GardenKit::Write);
}
