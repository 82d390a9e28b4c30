#include "Cairnfell/Smoke/SharedSmokeState.h"

namespace Cairnfell3D::Smoke
{
SharedSmokeState& SharedState()
{
    static SharedSmokeState state;
    return state;
}
}
