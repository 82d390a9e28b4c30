#include "Lotavane/Camera/CPondCameraSelector.h"

namespace Lotavane3D
{
CPondCameraSelector::CPondCameraSelector(const std::vector<Ogre::Camera*>& cameras)
    : m_Cameras(cameras)
{
    for (int i = 0; i < static_cast<int>(cameras.size()); ++i)
        m_Indices.Add(i);
    m_Current = Pick();
    m_Next = Pick();
}

int CPondCameraSelector::Pick()
{
    const int index = m_Indices.NextIndex();
    return index >= 0 && index < static_cast<int>(m_Indices.m_Items.size()) ? m_Indices.m_Items[index] : 0;
}

void CPondCameraSelector::Update(float period)
{
    m_Timer.Advance();
    if (m_Timer.elapsed <= period)
        return;
    m_Current = m_Next;
    m_Next = Pick();
    m_Timer.Restart(0.0f);
}
}
