// The program as it runs on a desktop without a place for wallpapers, where a
// screen-saver start is the screen saver alone; the test scene host is among
// its scenes. For the start-up tests only.

#include "DesktopPresence.h"
#include "Lumerant/TestSupport/TestSceneWallpaper.h"
#include "ProgramMain.h"

int main(int argc, char** argv)
{
    DesktopPresence::Replace([] { return false; });
    TestSceneWallpaper::Register();
    return LumerantMain(argc, argv);
}
