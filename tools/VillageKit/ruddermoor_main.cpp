// Writes the watermill on the moor's kit into the folder named on the command line.
#include "RuddermoorKit.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "RuddermoorPacks", RuddermoorKit::Write);
}
