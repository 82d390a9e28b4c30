// Writes the Tarnwick kit into the folder named on the command line.
#include "TarnwickKit.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "TarnwickKitWriter", TarnwickKit::Write);
}
