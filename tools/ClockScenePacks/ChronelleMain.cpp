// Writes the Chronelle scene kit into the folder named on the command line.
#include "ChronelleKitWriter.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "ChronelleScenePacks", ChronelleKit::Write);
}
