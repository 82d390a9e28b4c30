// Writes the haunted watermill's kit into the folder named on the command line.
#include "CrowmantleKit.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "CrowmantlePacks", CrowmantleKit::Write);
}
