// Writes the fireside's scene kit into the folder named on the command line.
#include "BrazielKitWriter.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "BrazielKit", BrazielKit::Write);
}
