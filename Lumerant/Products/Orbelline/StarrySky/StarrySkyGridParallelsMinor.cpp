#include "Orbelline/StarrySky/StarrySkyGridParallelsMinor.h"

namespace Orbelline3D
{
void CStarrySkyGridParallelsMinor::CreateRenderables()
{
    m_uMainVertexCount = (180 / m_uStep - 180 / m_uSpecialStep) * m_uSegments * 2;
    m_uSpecialVertexCount = 0;
    CStarrySkyGridPart::CreateRenderables();
}
}
