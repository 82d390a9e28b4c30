#include "DesktopIdleTimeSource.h"

#include <ScreenSaverState.h>

uint64_t DesktopIdleTimeSource::IdleMilliseconds()
{
    return ScreenSaverState().IdleMilliseconds();
}
