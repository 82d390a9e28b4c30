// Writes the Hathercombe harbour village kit into the folder named on the command line.
#include "HathercombeKit.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "HathercombePacks", HathercombeKit::Write);
}
