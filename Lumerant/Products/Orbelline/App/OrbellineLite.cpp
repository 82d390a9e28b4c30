#include "Orbelline/App/OrbellineLite.h"

namespace Orbelline3D
{
COrbellineLite::COrbellineLite()
{
    gridEnabled = false;
    timeZonesEnabled = false;
    starrySkyEnabled = false;
    // The database is made without a file and never opens.
    objectsDbPath.clear();
}
}
