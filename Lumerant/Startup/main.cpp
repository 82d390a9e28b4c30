#include "ProgramMain.h"
#include "ProgramVersionNote.h"

// The version the updater compares published builds against.
LUMERANT_PROGRAM_VERSION_NOTE(1, 6, 0, 539);

int main(int argc, char** argv)
{
    return LumerantMain(argc, argv);
}
