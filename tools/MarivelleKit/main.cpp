// Writes the open sea's content kit into the folder named on the command line.
#include "MarivelleKitWriter.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "MarivelleKitWriter", MarivelleKit::Write);
}
