// Writes the Cairnfell scene kit into the folder named on the command line.
#include "CairnfellKitWriter.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "CairnfellKitWriter", CairnfellKit::Write);
}
