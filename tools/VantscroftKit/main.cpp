// Writes the Vantscroft scene kit into the folder named on the command line.
#include "VantscroftKitWriter.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "VantscroftPacks", VantscroftKit::Write);
}
