// Writes the Primrell kit into the folder named on the command line.
#include "PrimrellKit.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "PrimrellKitWriter", PrimrellKit::Write);
}
