// Writes the FixtureAlpha scene kit into the folder named on the command line.
#include "FixtureAlphaKitWriter.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "FixtureAlphaPacks", FixtureAlphaKit::Write);
}
