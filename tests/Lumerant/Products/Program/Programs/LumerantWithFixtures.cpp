// The program with the fixture families' hosts among its scenes, as a
// family's own hosts are in the program: the products' tests run it on a
// fixture's installed kit.

#include "Lumerant/Products/Program/FixtureScenes.h"
#include "ProgramMain.h"

int main(int argc, char** argv)
{
    RegisterFixtureScenes();
    return LumerantMain(argc, argv);
}
