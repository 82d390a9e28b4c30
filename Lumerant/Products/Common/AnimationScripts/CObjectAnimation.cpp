#include "CObjectAnimation.h"

#include "CAnimationCommand.h"

void CObjectAnimation::Update()
{
    const int count = static_cast<int>(m_Commands.size());
    if (!m_Active || m_CurrentIndex < 0 || m_CurrentIndex >= count)
        return;
    CAnimationCommand& current = *m_Commands[m_CurrentIndex];
    if (!current.IsFinished())
        return;
    const int next = current.GetNextIndex();
    if (next == -1)
    {
        ++m_CurrentIndex;
        if (m_CurrentIndex >= count)
            m_CurrentIndex = 0;
    }
    else
    {
        m_CurrentIndex = next;
    }
    if (m_CurrentIndex >= 0 && m_CurrentIndex < count)
        m_Commands[m_CurrentIndex]->Start(m_Object);
}
