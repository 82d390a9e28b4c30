#include "Tickerand/Tickerand/TickerandLite.h"

TickerandLite::TickerandLite()
    : Tickerand(1)
{
    m_sceneFile = "clocklite.sss";
}
