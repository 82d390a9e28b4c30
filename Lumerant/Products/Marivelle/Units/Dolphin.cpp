#include "Marivelle/Units/Dolphin.h"

namespace Marivelle3D
{
void Dolphin::LoadParameters(int option)
{
    Unit::LoadParameters(option);
    m_BaseHeight = Read(".Parameters.InitialHeight", 0.0f);
}
}
