// Writes the Drifthollow village kit into the folder named on the command line.
#include "DrifthollowKit.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "DrifthollowPacks", DrifthollowKit::Write);
}
