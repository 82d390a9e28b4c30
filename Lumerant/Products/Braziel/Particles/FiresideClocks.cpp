#include "Braziel/Particles/FiresideClocks.h"

namespace Braziel3D
{
FiresideClocks& ProcessFiresideClocks()
{
    static FiresideClocks clocks;
    return clocks;
}
}
