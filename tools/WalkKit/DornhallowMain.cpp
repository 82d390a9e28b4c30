// Writes the Dornhallow kit into the folder named on the command line.
#include "DornhallowKit.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "DornhallowKitWriter", DornhallowKit::Write);
}
