// Writes the Nightharrow scene kit into the folder named on the command line.
#include "NightharrowKitWriter.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "NightharrowPacks", NightharrowKit::Write);
}
