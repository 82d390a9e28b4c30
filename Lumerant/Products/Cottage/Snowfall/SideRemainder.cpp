#include "Cottage/Snowfall/SideRemainder.h"

namespace Cottage3D
{
SideRemainder::SideRemainder(float side)
    : m_Side(side)
    , m_Size(std::fabs(static_cast<double>(side)))
    , m_Reciprocal(1.0 / static_cast<double>(side))
{
}
}
