#include "Common/Effects/ParticleLights/CParticleLights.h"

#include "Common/Effects/Shared/EffectGeometry.h"
#include "Common/Effects/Shared/EffectMaterial.h"

#include <EngineLog.h>
#include <MaterialCloning.h>
#include <RandomGenerators.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>
#include <OgreTextureUnitState.h>

#include <cmath>
#include <cstring>

namespace
{
const char* const kParticleLightsOwner = "CParticleLights";
constexpr size_t kParticleLightsVertexSize = 32;
constexpr Ogre::uint8 kParticleLightsRenderQueue = 70;
constexpr float kChangeThreshold = 1.1920929e-7f;

bool Declares(const Ogre::GpuProgramParametersSharedPtr& parameters, const std::string& name)
{
    return parameters && parameters->_findNamedConstantDefinition(name) != nullptr;
}
}

CParticleLights::CParticleLights(Ogre::SceneManager* manager, TuningControl* tuning)
    : sceneManager(manager)
    , m_Tuning(tuning)
{
}

CParticleLights::~CParticleLights()
{
    DestroyEffectGeometry(sceneManager, entity, mesh);
    if (material)
        Ogre::MaterialManager::getSingleton().remove(material);
}

void CParticleLights::CreateMaterial()
{
    if (material)
        return;
    const std::string name = MakeUniqueName("PointLights");
    if (!CloneMaterial("ParticleLights", name, "General"))
    {
        LogEngineMessage("Error: Template material not found in CParticleLights::CreateMaterial().");
        return;
    }
    material = Ogre::MaterialManager::getSingleton().getByName(name, "General");
    hasFade = Declares(EffectVertexParameters(material), "FadeParameters");
    hasColour = Declares(EffectFragmentParameters(material), "Color");
    if (Ogre::TextureUnitState* unit = EffectFirstUnit(material, kParticleLightsOwner))
        unit->setTextureFiltering(Ogre::TFO_TRILINEAR);
}

void CParticleLights::SetTexture(const std::string& textureName)
{
    CreateMaterial();
    if (Ogre::TextureUnitState* unit = material ? EffectFirstUnit(material, kParticleLightsOwner) : nullptr)
        unit->setTextureName(textureName);
}

void CParticleLights::AddToTuningControl(const std::string& prefix)
{
    ClearParameterLinks();
    if (!m_TuningControl)
        SetTuningControl(m_Tuning);
    CreateMaterial();

    if (material && GetParameter(prefix + ".UseBlinkNoise", 0.0f) > 0.5f &&
        CloneMaterial("ParticleLightsNoise", material->getName(), "General"))
    {
        material = Ogre::MaterialManager::getSingleton().getByName(material->getName(), "General");
        const std::string noise = prefix + ".BlinkNoise.";
        AddParameterLink(noise + "LightAmplitude", noise + "LightShift", noise + "Frequency", noise + "Scale",
                         [this](float amplitude, float shift, float frequency, float scale) {
                             SetNamedConstantIfExists(EffectVertexParameters(material), "NoiseParams",
                                                      Ogre::Vector4(amplitude, shift, frequency, scale));
                         });
    }

    AddParameterLink(prefix + ".ParticleSize", prefix + ".DepthBias",
                     prefix + (hasFade ? ".Fade.DistanceSizeFactor" : ".DistanceSizeFactor"),
                     [this](float size, float bias, float distanceFactor) {
                         const Ogre::GpuProgramParametersSharedPtr parameters = EffectVertexParameters(material);
                         SetNamedConstantIfExists(parameters, "ParticleParams", Ogre::Vector2(size, distanceFactor));
                         SetNamedConstantIfExists(parameters, "DepthBias", bias);
                     });

    AddParameterLink(prefix + ".NormalDistortionRange", prefix + ".PositionDistortionRange",
                     prefix + ".PositionHeightShift", [this](float normal, float position, float height) {
                         const bool changed = std::fabs(normal - normalDistortionRange) > kChangeThreshold ||
                                              std::fabs(position - positionDistortionRange) > kChangeThreshold ||
                                              std::fabs(height - positionHeightShift) > kChangeThreshold;
                         normalDistortionRange = normal;
                         positionDistortionRange = position;
                         positionHeightShift = height;
                         if (mesh && changed)
                             CreateMeshAndEntity();
                     });

    if (hasFade)
    {
        const std::string fadeName = prefix + ".Fade.";
        AddParameterLink(fadeName + "Mode", fadeName + "Start", fadeName + "End", fadeName + "Density",
                         fadeName + "ChangeSize",
                         [this](float mode, float start, float end, float density, float changeSize) {
                             fade[0] = mode;
                             fade[1] = start;
                             fade[2] = end;
                             fade[3] = density;
                             SetNamedConstantIfExists(EffectVertexParameters(material), "FadeParameters",
                                                      Ogre::Vector4(mode, start, end, density));
                             SetNamedConstantIfExists(EffectFragmentParameters(material), "ChangeSize", changeSize);
                         });
    }
    if (hasColour)
    {
        AddParameterLink(prefix + ".Color.r", prefix + ".Color.g", prefix + ".Color.b", [this](float r, float g, float b) {
            colour[0] = r;
            colour[1] = g;
            colour[2] = b;
            colour[3] = 1.0f;
            SetNamedConstantIfExists(EffectFragmentParameters(material), "Color", Ogre::Vector4(r, g, b, 1.0f));
        });
    }
}

void CParticleLights::CreateMeshAndEntity()
{
    if (!sceneManager)
        return;
    DestroyEffectGeometry(sceneManager, entity, mesh);
    if (lights.empty())
        return;
    CreateMesh();
    entity = sceneManager->createEntity(mesh->getName(), mesh->getName(), "General");
    entity->setRenderQueueGroup(kParticleLightsRenderQueue);
    sceneManager->getRootSceneNode()->attachObject(entity);
}

void CParticleLights::CreateMesh()
{
    const size_t count = lights.size();
    mesh = Ogre::MeshManager::getSingleton().createManual(MakeUniqueName("PointLights"), "General");
    Ogre::SubMesh* subMesh = CreateEffectSubMesh(*mesh, 4 * count);
    Ogre::VertexDeclaration* declaration = subMesh->vertexData->vertexDeclaration;
    declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration->addElement(0, 12, Ogre::VET_FLOAT3, Ogre::VES_NORMAL);
    declaration->addElement(0, 24, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    const Ogre::HardwareVertexBufferSharedPtr vertices =
        buffers.createVertexBuffer(kParticleLightsVertexSize, 4 * count, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
    subMesh->vertexData->vertexBufferBinding->setBinding(0, vertices);
    subMesh->indexData->indexBuffer = buffers.createIndexBuffer(Ogre::HardwareIndexBuffer::IT_32BIT, 6 * count,
                                                                Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
    subMesh->indexData->indexCount = 6 * count;
    FillBuffers(vertices, subMesh->indexData->indexBuffer);
    CreateMaterial();
    if (material)
        subMesh->setMaterialName(material->getName(), "General");
    mesh->_setBounds(Ogre::AxisAlignedBox(Ogre::AxisAlignedBox::EXTENT_INFINITE), false);
    mesh->load();
}

void CParticleLights::FillBuffers(const Ogre::HardwareVertexBufferSharedPtr& vertices,
                                  const Ogre::HardwareIndexBufferSharedPtr& indices) const
{
    if (auto* out = static_cast<Ogre::uint32*>(indices->lock(Ogre::HardwareBuffer::HBL_DISCARD)))
    {
        WriteQuadIndices(out, lights.size());
        indices->unlock();
    }
    auto* out = static_cast<uint8_t*>(vertices->lock(Ogre::HardwareBuffer::HBL_DISCARD));
    if (!out)
        return;
    const float corners[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (const auto& [position, normal] : lights)
    {
        const Ogre::Vector3 tangent = normal.crossProduct(Ogre::Vector3::UNIT_X).normalisedCopy();
        const Ogre::Vector3 binormal = normal.crossProduct(tangent);
        const float u1 = RandomFloat(-1.0f, 1.0f) * positionDistortionRange;
        const float u2 = RandomFloat(-1.0f, 1.0f) * positionDistortionRange;
        const float u3 = RandomFloat(-1.0f, 1.0f) * normalDistortionRange;
        const Ogre::Vector3 centre = position + tangent * u1 + binormal * u2 + normal * (positionHeightShift + u3);
        for (const auto& corner : corners)
        {
            const float vertex[8] = {centre.x, centre.y, centre.z, normal.x, normal.y, normal.z, corner[0], corner[1]};
            std::memcpy(out, vertex, sizeof(vertex));
            out += kParticleLightsVertexSize;
        }
    }
    vertices->unlock();
}
