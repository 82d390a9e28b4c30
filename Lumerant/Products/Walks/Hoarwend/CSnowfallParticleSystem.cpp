#include "Walks/Hoarwend/CSnowfallParticleSystem.h"

namespace
{
const char* const kMaterial = "Snow";
}

void Walks::CSnowfallParticleSystem::Draw()
{
    if (rendererEnabled && sceneManager && !renderer.GetRenderList().empty())
    {
        if (!renderer.GetEntity())
            renderer.CreateGeometry(sceneManager, kMaterial, kMaxFlakes, kRenderQueue);
        renderer.FillVertexBuffer();
    }
    RemoveDead();
}
