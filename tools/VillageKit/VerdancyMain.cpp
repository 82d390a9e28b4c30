// Writes the Verdancy lake village kit into the folder named on the command line.
#include "VerdancyKit.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "VerdancyPacks", VerdancyKit::Write);
}
