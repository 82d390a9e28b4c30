// Writes the Thistlebourne kit into the folder named on the command line.
#include "ThistlebourneKit.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "ThistlebourneKitWriter", ThistlebourneKit::Write);
}
