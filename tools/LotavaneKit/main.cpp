// Writes the pond's content kit into the folder named on the command line.
#include "LotavaneKitWriter.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "LotavaneKitWriter", LotavaneKit::Write);
}
