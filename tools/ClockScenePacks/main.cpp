// Writes the Tickerand scene kit into the folder named on the command line.
#include "TickerandKitWriter.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "ClockScenePacks", TickerandKit::Write);
}
