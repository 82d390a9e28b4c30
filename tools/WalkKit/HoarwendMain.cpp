// Writes the Hoarwend kit into the folder named on the command line.
#include "HoarwendKit.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "HoarwendKitWriter", HoarwendKit::Write);
}
