// Writes the camera-interaction test pack into the folder named on the command line.
#include "InteractionPackWriter.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "InteractionTestPack", InteractionPack::Write);
}
