// Writes the Ghastleigh haunted village kit into the folder named on the command line.
#include "GhastleighKit.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "GhastleighPacks", GhastleighKit::Write);
}
