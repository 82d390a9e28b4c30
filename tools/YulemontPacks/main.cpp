// Writes the Yulemont village kit into the folder named on the command line.
#include "YulemontKit.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "YulemontPacks", YulemontKit::Write);
}
