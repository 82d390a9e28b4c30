// Writes the underwater scene's content kit into the folder named on the command line.
#include "FinnavarKitWriter.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "FinnavarKitWriter", FinnavarKit::Write);
}
