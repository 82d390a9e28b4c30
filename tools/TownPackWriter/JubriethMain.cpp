// Writes the seaside town's kit into the folder named on the command line.
#include "JubriethKit.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "JubriethPacks", JubriethKit::Write);
}
