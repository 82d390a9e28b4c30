// Writes the Fobrique scene kit into the folder named on the command line.
#include "FobriqueKitWriter.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "FobriqueScenePacks", FobriqueKit::Write);
}
