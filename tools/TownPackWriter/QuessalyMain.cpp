// Writes the snowy town's kit into the folder named on the command line.
#include "QuessalyKit.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "QuessalyPacks", QuessalyKit::Write);
}
