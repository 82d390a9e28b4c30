#include "Vantscroft/Smoke/CSmokeParticleRenderer.h"

namespace Vantscroft3D
{
void CSmokeParticleRenderer::CreateGeometry()
{
    m_Quads.CreateGeometry(sceneManager, "Smoke", kMaxParticles, CParticleRenderer::kDefaultRenderQueue);
}
}
