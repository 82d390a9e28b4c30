// Writes the Wraithmoor kit into the folder named on the command line.
#include "WraithmoorKit.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "WraithmoorKitWriter", WraithmoorKit::Write);
}
