// Writes the Pellucine scene kit into the folder named on the command line.
#include "PellucineKitWriter.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "PellucineScenePacks", PellucineKit::Write);
}
