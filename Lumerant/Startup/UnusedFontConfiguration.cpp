#include "UnusedFontConfiguration.h"

#include <fontconfig/fontconfig.h>

void ReleaseUnusedFontConfiguration()
{
    FcConfig* empty = FcConfigCreate();
    if (!empty)
        return;
    // Current holds its own reference; Qt's clean-up drops that one.
    FcConfigSetCurrent(empty);
    FcConfigDestroy(empty);
}
