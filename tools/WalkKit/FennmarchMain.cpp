// Writes the Fennmarch kit into the folder named on the command line.
#include "FennmarchKit.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "FennmarchKitWriter", FennmarchKit::Write);
}
