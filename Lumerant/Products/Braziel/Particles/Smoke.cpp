#include "Braziel/Particles/Smoke.h"

#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

#include <algorithm>

namespace Braziel3D
{
namespace
{
uint8_t AlphaByte(float fraction)
{
    return static_cast<uint8_t>(std::clamp(static_cast<int>(fraction * 255.0f), 0, 255));
}
}

Smoke::Smoke(Ogre::SceneManager* sceneManager, const std::string& textureName, int particleSize,
             float particlesPerSecond, const Ogre::Vector3& position, const Ogre::Vector3& startVelocity,
             const Ogre::Vector3& gravity, float liveTime, float birthTime, float hideTime, bool reduceInTime)
    : ParticleSystem(sceneManager, "Smoke.dds", particleSize, particlesPerSecond, position, startVelocity, gravity,
                     liveTime, birthTime, hideTime, reduceInTime)
{
    Ogre::MaterialPtr source = Ogre::MaterialManager::getSingleton().getByName("Smoke", Ogre::RGN_AUTODETECT);
    if (!source)
        return;
    Ogre::MaterialPtr smoke = source->clone(FormatString("SmokeMaterial %.2u", m_uIndex));
    if (m_pMaterial)
    {
        const std::string& texture =
            m_pMaterial->getTechnique(0)->getPass(0)->getTextureUnitState(0)->getTextureName();
        smoke->getTechnique(0)->getPass(0)->getTextureUnitState(0)->setTextureName(texture);
    }
    m_pMaterial = smoke;
    if (m_pEntity)
        m_pEntity->setMaterial(m_pMaterial);
}

Smoke::~Smoke() = default;

void Smoke::CreateVertexBuffer()
{
    BuildMesh("Smoke::CreateVertexBuffer", true);
}

void Smoke::ResizeVertexArray(unsigned count)
{
    m_SmokeVertices.resize(count, SmokeVertex{0, 0, 0, {255, 255, 255, 255}, 0, 0});
}

void Smoke::FillVertexBuffer(Ogre::Camera* camera)
{
    if (m_SmokeVertices.empty() || !camera)
        return;
    const CameraAxes axes = AxesOf(camera);
    size_t at = 0;
    for (const SParticle& particle : m_Particles)
    {
        if (at + 4 > m_SmokeVertices.size())
            break;
        const Quad quad = QuadOf(particle, axes);
        uint8_t alpha = 255;
        if (particle.age < m_fBirthTime)
            alpha = AlphaByte(quad.growth);
        const float left = particle.lifeTime - particle.age;
        if (m_bReduceInTime && left < particle.hideTime)
            alpha = AlphaByte(std::max(0.0f, left / particle.hideTime));
        const std::array<Ogre::Vector3, 4> corners = CornersOf(quad);
        for (int corner = 0; corner < 4; ++corner, ++at)
        {
            m_SmokeVertices[at] = SmokeVertex{corners[corner].x,
                                              corners[corner].y,
                                              corners[corner].z,
                                              {m_Color[0], m_Color[1], m_Color[2], alpha},
                                              kCornerUV[corner][0],
                                              kCornerUV[corner][1]};
        }
    }
    std::fill(m_SmokeVertices.begin() + static_cast<std::ptrdiff_t>(at), m_SmokeVertices.end(),
              SmokeVertex{0, 0, 0, {255, 255, 255, 255}, 0, 0});
    UploadVertices(m_SmokeVertices.data(), m_SmokeVertices.size() * sizeof(SmokeVertex));
}
}
