// AstrolindPacks <folder>: writes the stargazing scene's content into the folder.
#include "AstrolindPacks.h"

#include <KitWriterMain.h>

int main(int argc, char** argv)
{
    return KitWriterMain(argc, argv, "AstrolindPacks", AstrolindPacks::Write);
}
