// Writes the Brightholm harbour kit into the folder named on the command line.
#include "BrightholmKit.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "BrightholmPacks", BrightholmKit::Write);
}
