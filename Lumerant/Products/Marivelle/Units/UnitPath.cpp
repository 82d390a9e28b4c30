#include "Marivelle/Units/UnitPath.h"

namespace Marivelle3D
{
UnitPath::UnitPath()
    : m_Points(kCapacity, Ogre::Vector3::ZERO)
{
}

void UnitPath::Start(const Ogre::Vector3& newest, const Ogre::Vector3& heading, float spacing)
{
    m_Front = 0;
    for (size_t i = 0; i < kCapacity; ++i)
        m_Points[i] = newest - heading * (spacing * static_cast<float>(i));
}

void UnitPath::PushFront(const Ogre::Vector3& point)
{
    m_Front = (m_Front + kCapacity - 1) % kCapacity;
    m_Points[m_Front] = point;
}
}
