// Writes the watermill among the haymeadows' kit into the folder named on the command line.
#include "HaymarrowKit.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "HaymarrowPacks", HaymarrowKit::Write);
}
