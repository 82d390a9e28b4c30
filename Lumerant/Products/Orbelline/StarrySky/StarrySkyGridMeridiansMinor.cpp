#include "Orbelline/StarrySky/StarrySkyGridMeridiansMinor.h"

namespace Orbelline3D
{
void CStarrySkyGridMeridiansMinor::CreateRenderables()
{
    m_uMainVertexCount = (360 / m_uStep - 360 / m_uSpecialStep) * m_uSegments * 2;
    m_uSpecialVertexCount = 0;
    CStarrySkyGridPart::CreateRenderables();
}
}
