#include "Braziel/Particles/ParticleSystem.h"

#include <CSceneLoader.h>
#include <EngineLog.h>
#include <PerlinNoise.h>
#include <RandomGenerators.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <cstring>

namespace Braziel3D
{
namespace
{
const float kLongestStep = 0.1f;
const float kWobbleRange = 10000.0f;
const float kWobbleTimeScale = 1000.1f;
// 16-bit indices reach this many vertices.
const unsigned kShortIndexVertices = 65536;

// Running numbers of the meshes, entities and nodes of every particle system
// of the process, and the number of systems made so far.
unsigned s_MeshNumber = 0;
unsigned s_EntityNumber = 0;
unsigned s_NodeNumber = 0;
unsigned s_SystemCount = 0;

float Unit()
{
    return RandomFloat(0.0f, 1.0f);
}

// A draw from [base - spread, base + spread).
float Spread(float base, float spread)
{
    return base + (2.0f * Unit() - 1.0f) * spread;
}

Ogre::Vector3 Spread(const Ogre::Vector3& base, const Ogre::Vector3& spread)
{
    const float x = Spread(base.x, spread.x);
    const float y = Spread(base.y, spread.y);
    return Ogre::Vector3(x, y, Spread(base.z, spread.z));
}

float Wobble()
{
    return RandomFloat(-kWobbleRange, kWobbleRange);
}
}

ParticleSystem::ParticleSystem(Ogre::SceneManager* sceneManager, const std::string& textureName, int particleSize,
                               float particlesPerSecond, const Ogre::Vector3& position,
                               const Ogre::Vector3& startVelocity, const Ogre::Vector3& gravity, float liveTime,
                               float birthTime, float hideTime, bool reduceInTime)
    : m_pSceneManager(sceneManager)
    , m_uIndex(s_SystemCount++)
    , m_bReduceInTime(reduceInTime)
    , m_nParticleSize(particleSize)
    , m_fParticlesPerSecond(particlesPerSecond)
    , m_vPosition(position)
    , m_vStartVelocity(startVelocity)
    , m_vGravity(gravity)
    , m_fLiveTime(liveTime)
    , m_fBirthTime(birthTime)
    , m_fHideTime(hideTime)
{
    const float capacity = particlesPerSecond * liveTime;
    m_uMaxParticles = capacity > 0.0f ? static_cast<unsigned>(std::min(capacity, 4.0e9f)) : 0;

    CSceneLoader loader;
    std::string texture;
    if (!loader.LoadTexture(textureName, texture))
        return;
    Ogre::MaterialPtr source = Ogre::MaterialManager::getSingleton().getByName("Particles", Ogre::RGN_AUTODETECT);
    if (!source)
        return;
    m_pMaterial = source->clone(FormatString("ParticlesMaterial %.2u", m_uIndex));
    m_pMaterial->getTechnique(0)->getPass(0)->getTextureUnitState(0)->setTextureName(texture);
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::CreateVertexBuffer()
{
    BuildMesh("ParticleSystem::CreateVertexBuffer", false);
}

void ParticleSystem::BuildMesh(const char* logName, bool withColour)
{
    LogEngineMessage(logName);
    if (m_uMaxParticles == 0)
        return;
    m_NumVertices = 4 * m_uMaxParticles;
    m_NumIndices = 6 * m_uMaxParticles;
    LogEngineMessage(FormatString("m_uMaxParticles: %u", m_uMaxParticles));
    LogEngineMessage(FormatString("m_NumVertices: %u", m_NumVertices));
    LogEngineMessage(FormatString("m_NumIndices: %u", m_NumIndices));
    m_dwVerticesArrSize = m_NumVertices * (withColour ? 24 : kVertexSize);
    LogEngineMessage(FormatString("m_dwVerticesArrSize: %u", m_dwVerticesArrSize));

    Ogre::MeshPtr mesh =
        Ogre::MeshManager::getSingleton().createManual(FormatString("ParticlesMesh%.2u", ++s_MeshNumber), "General");
    Ogre::SubMesh* subMesh = mesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->vertexData = new Ogre::VertexData();
    subMesh->vertexData->vertexStart = 0;
    subMesh->vertexData->vertexCount = m_NumVertices;
    Ogre::VertexDeclaration* declaration = subMesh->vertexData->vertexDeclaration;
    size_t offset = declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION).getSize();
    if (withColour)
        offset += declaration->addElement(0, offset, Ogre::VET_UBYTE4_NORM, Ogre::VES_DIFFUSE).getSize();
    declaration->addElement(0, offset, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
    const size_t vertexSize = declaration->getVertexSize(0);
    LogEngineMessage(FormatString("m_dwVerticesArrSize real: %u", static_cast<unsigned>(m_NumVertices * vertexSize)));

    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    m_VertexBuffer = buffers.createVertexBuffer(vertexSize, m_NumVertices, Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY);
    subMesh->vertexData->vertexBufferBinding->setBinding(0, m_VertexBuffer);

    // A capacity beyond 16-bit indices takes 32-bit ones rather than wrapping round.
    const bool wide = m_NumVertices > kShortIndexVertices;
    m_IndexBuffer = buffers.createIndexBuffer(wide ? Ogre::HardwareIndexBuffer::IT_32BIT
                                                   : Ogre::HardwareIndexBuffer::IT_16BIT,
                                              m_NumIndices, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    std::vector<uint32_t> indices;
    indices.reserve(m_NumIndices);
    for (uint32_t slot = 0; slot < m_uMaxParticles; ++slot)
    {
        const uint32_t first = 4 * slot;
        for (uint32_t corner : {0u, 1u, 3u, 0u, 1u, 2u})
            indices.push_back(first + corner);
    }
    if (wide)
    {
        m_IndexBuffer->writeData(0, indices.size() * sizeof(uint32_t), indices.data(), true);
    }
    else
    {
        const std::vector<uint16_t> shortIndices(indices.begin(), indices.end());
        m_IndexBuffer->writeData(0, shortIndices.size() * sizeof(uint16_t), shortIndices.data(), true);
    }
    subMesh->indexData->indexBuffer = m_IndexBuffer;
    subMesh->indexData->indexStart = 0;
    subMesh->indexData->indexCount = m_NumIndices;
    subMesh->operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    mesh->_setBounds(Ogre::AxisAlignedBox::BOX_INFINITE);
    mesh->load();

    Ogre::SceneNode* root = m_pSceneManager->getRootSceneNode();
    if (m_pEntity)
    {
        m_pNode->detachAllObjects();
        root->removeChild(m_pNode);
        m_pSceneManager->destroySceneNode(m_pNode);
        m_pSceneManager->destroyEntity(m_pEntity);
    }
    m_pEntity = m_pSceneManager->createEntity(FormatString("ParticlesEntity%.2u", ++s_EntityNumber), mesh);
    if (m_pMaterial)
        m_pEntity->setMaterial(m_pMaterial);
    m_pNode = root->createChildSceneNode(FormatString("Particles%.2u", ++s_NodeNumber));
    m_pNode->attachObject(m_pEntity);
    m_pNode->setPosition(m_vPosition);
}

void ParticleSystem::SetMaxParticles(unsigned n)
{
    if (m_uMaxParticles >= n && VertexArrayCount() != 0)
        return;
    m_uMaxParticles = n;
    ResizeVertexArray(4 * n);
    CreateVertexBuffer();
}

void ParticleSystem::ResizeVertexArray(unsigned count)
{
    m_Vertices.resize(count, Vertex{0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
}

void ParticleSystem::Update(float dt, Ogre::Camera* camera)
{
    if (dt == 0.0f)
        return;
    while (dt > kLongestStep)
    {
        Step(kLongestStep);
        dt -= kLongestStep;
    }
    Step(dt);
    FillVertexBuffer(camera);
}

void ParticleSystem::SetPosition(float x, float y, float z)
{
    m_vPosition = Ogre::Vector3(x, y, z);
    if (m_pNode)
        m_pNode->setPosition(m_vPosition);
}

void ParticleSystem::SetParticlesPerSecond(float rate)
{
    m_fParticlesPerSecond = rate;
}

void ParticleSystem::Restart()
{
    m_Particles.clear();
    m_fEmitTime = 0.0f;
}

void ParticleSystem::Step(float dt)
{
    if (dt == 0.0f)
        return;
    m_fEmitTime += dt;
    if (m_nBurst == 0 && m_bEmit)
    {
        // A negative rate (a spread wider than the rate) emits nothing.
        const float count = Spread(m_fParticlesPerSecond, m_fParticlesPerSecondNoise) * m_fEmitTime;
        m_nBurst = count > 0.0f ? static_cast<uint64_t>(std::min(count, 1.0e18f)) : 0;
    }
    const uint64_t live = m_Particles.size();
    m_nBurst = std::min<uint64_t>(m_nBurst, m_uMaxParticles > live ? m_uMaxParticles - live : 0);
    if (m_nBurst > 0)
    {
        m_fEmitTime = 0.0f;
        for (; m_nBurst > 0; --m_nBurst)
            Emit();
    }

    for (auto particle = m_Particles.begin(); particle != m_Particles.end();)
    {
        if (particle->age > particle->lifeTime)
        {
            particle = m_Particles.erase(particle);
            continue;
        }
        particle->age += dt;
        particle->velocity += particle->acceleration * dt;
        particle->position += particle->velocity * dt;
        if (m_bPerlinNoise)
        {
            for (int axis = 0; axis < 3; ++axis)
            {
                const double time = particle->age * kWobbleTimeScale * m_vPerlinFrequency[axis] +
                                    particle->wobblePhase[axis];
                particle->wobbleOffset[axis] =
                    static_cast<float>(PerlinNoise(particle->wobbleFirst[axis], particle->wobbleSecond[axis], time)) *
                    m_vPerlinAmplitude[axis];
            }
        }
        ++particle;
    }
}

void ParticleSystem::Emit()
{
    SParticle particle;
    particle.lifeTime = Spread(m_fLiveTime, m_fLiveTimeNoise);
    particle.birthTime = Spread(m_fBirthTime, m_fBirthTimeNoise);
    particle.hideTime = Spread(m_fHideTime, m_fHideTimeNoise);
    particle.size = Spread(static_cast<float>(m_nParticleSize), m_fParticleSizeNoise);
    particle.angle = RandomFloat(static_cast<float>(-m_nAngleRange), static_cast<float>(m_nAngleRange));
    particle.angleSpeed = m_fAngleSpeedMin + Unit() * (m_fAngleSpeedMax - m_fAngleSpeedMin);
    particle.position = Spread(m_vPosition, m_vPositionNoise);
    particle.velocity = Spread(m_vStartVelocity, m_vStartVelocityNoise);
    particle.acceleration = Spread(m_vGravity, m_vGravityNoise);
    if (m_bPerlinNoise)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            particle.wobbleFirst[axis] = Wobble();
            particle.wobbleSecond[axis] = Wobble();
            particle.wobblePhase[axis] = Wobble();
        }
    }
    m_Particles.push_back(particle);
}

ParticleSystem::CameraAxes ParticleSystem::AxesOf(Ogre::Camera* camera)
{
    const Ogre::Affine3& view = camera->getViewMatrix();
    CameraAxes axes;
    axes.right = Ogre::Vector3(view[0][0], view[0][1], view[0][2]);
    axes.up = Ogre::Vector3(view[1][0], view[1][1], view[1][2]);
    axes.normal = axes.up.crossProduct(axes.right).normalisedCopy();
    return axes;
}

ParticleSystem::Quad ParticleSystem::QuadOf(const SParticle& particle, const CameraAxes& axes) const
{
    const Ogre::Quaternion turn(Ogre::Radian(particle.angleSpeed * particle.age + particle.angle), axes.normal);
    Quad quad;
    const float half = particle.size * 0.5f;
    quad.right = (turn * axes.right) * half;
    quad.up = (turn * axes.up) * half;
    // The system's birth time decides whether the particle still grows; its own sets how far.
    if (particle.age < m_fBirthTime)
    {
        quad.growth = particle.age / particle.birthTime;
        quad.right *= quad.growth;
        quad.up *= quad.growth;
    }
    quad.centre = particle.position - m_vPosition;
    if (m_bPerlinNoise)
        quad.centre += particle.wobbleOffset;
    return quad;
}

std::array<Ogre::Vector3, 4> ParticleSystem::CornersOf(const Quad& quad)
{
    return {quad.centre - quad.up, quad.centre + quad.up, quad.centre - quad.right, quad.centre + quad.right};
}

void ParticleSystem::FillVertexBuffer(Ogre::Camera* camera)
{
    if (m_Vertices.empty() || !camera)
        return;
    const CameraAxes axes = AxesOf(camera);
    size_t at = 0;
    for (const SParticle& particle : m_Particles)
    {
        if (at + 4 > m_Vertices.size())
            break;
        Quad quad = QuadOf(particle, axes);
        if (m_bReduceInTime && particle.age > particle.birthTime)
        {
            const float left = 1.0f - (particle.age - particle.birthTime) / (particle.lifeTime - particle.birthTime);
            quad.right *= left;
            quad.up *= left;
        }
        const std::array<Ogre::Vector3, 4> corners = CornersOf(quad);
        for (int corner = 0; corner < 4; ++corner, ++at)
            m_Vertices[at] = Vertex{corners[corner].x, corners[corner].y, corners[corner].z, kCornerUV[corner][0],
                                    kCornerUV[corner][1]};
    }
    std::fill(m_Vertices.begin() + static_cast<std::ptrdiff_t>(at), m_Vertices.end(), Vertex{0, 0, 0, 0, 0});
    UploadVertices(m_Vertices.data(), m_Vertices.size() * sizeof(Vertex));
}

void ParticleSystem::UploadVertices(const void* bytes, size_t size)
{
    if (!m_VertexBuffer)
        return;
    void* target = m_VertexBuffer->lock(Ogre::HardwareBuffer::HBL_DISCARD);
    std::memcpy(target, bytes, std::min(size, m_VertexBuffer->getSizeInBytes()));
    m_VertexBuffer->unlock();
}
}
