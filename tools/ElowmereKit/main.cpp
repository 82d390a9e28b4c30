// Writes the Elowmere scene kit into the folder named on the command line.
#include "ElowmereKitWriter.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "ElowmereKitWriter", ElowmereKit::Write);
}
