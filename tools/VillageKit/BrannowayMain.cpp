// Writes the Brannoway festive lake village kit into the folder named on the command line.
#include "BrannowayKit.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "BrannowayPacks", BrannowayKit::Write);
}
