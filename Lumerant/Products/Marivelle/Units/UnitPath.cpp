#include "Marivelle/Units/UnitPath.h"

namespace Marivelle3D
{
UnitPath::UnitPath()
    : m_Points(kCapacity, Ogre::Vector3::ZERO)
{
}

void UnitPath::PushFront(const Ogre::Vector3& point)
{
    m_Front = (m_Front + kCapacity - 1) % kCapacity;
    m_Points[m_Front] = point;
}
}
