// Writes the Shoalmere scene kit into the folder named on the command line.
#include "ShoalmereKit.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "ShoalmereKitWriter", ShoalmereKit::Write);
}
