// Writes the cottages' kit into the folder named on the command line.
#include "CottageKit.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "CottageKitWriter", CottageKit::Write);
}
