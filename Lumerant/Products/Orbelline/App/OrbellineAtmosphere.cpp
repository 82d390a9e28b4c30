// The globe's two atmospheres (the halo of the simple and day-night lighting,
// the scattering ring) and the relief's height reduction.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Highlight/ObjectHighlighter.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/Lighting/ScatteringEffect.h"
#include "Orbelline/Water/Water.h"

#include <CSceneLoader.h>
#include <EngineLog.h>
#include <MaterialCloning.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <cstdint>

namespace Orbelline3D
{
namespace
{
constexpr const char* kOrbellineAtmosphereSimpleAtmosphere = "bb2_Atmosphere01";
constexpr const char* kOrbellineAtmosphereScatteringAtmosphere = "bb2_Atmosphere02";
constexpr const char* kScatteringMesh = "bb2_Atmosphere02_mesh";
constexpr const char* kScatteringNode = "bb2_Atmosphere02_node";
constexpr const char* kScatteringMaterial = "ScatteringAtmosphere";

constexpr const char* kLayersKey = "Atmosphere.Scattering.Billboard.Layers";
constexpr const char* kSectorsKey = "Atmosphere.Scattering.Billboard.Sectors";
constexpr const char* kOuterFactorKey = "Atmosphere.Scattering.Atmosphere.OuterRadiusFactor";
constexpr const char* kHeightReductionKey = "HeightReductionFactor";

// The patterns of what takes the lit and the flattened variants here.
constexpr const char* kLitOverlays = "OrbellineGrid.*|StaticText.*|TimeZones.*";
constexpr const char* kFlattened =
    "OrbellineGrid.*|StaticText.*|Continent_.*|bb2_Atmosphere01|A(nta|)rctic.*|TimeZones.*";

// The ring's vertex: a position and an opaque white colour.
struct RingVertex
{
    float x;
    float y;
    float z;
    uint8_t colour[4];
};

Ogre::Pass* OrbellineAtmosphereFirstPass(const Ogre::MaterialPtr& material)
{
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return nullptr;
    return material->getTechnique(0)->getPass(0);
}
}

void COrbelline::CreateSimpleAtmosphere()
{
    if (simpleAtmosphereNode)
    {
        LogEngineMessage(FormatString("%s: Simple atmosphere already initialized.", __PRETTY_FUNCTION__));
        return;
    }
    CSceneLoader().Load("atmosphere.SSS", sceneManager);
    if (!sceneManager->hasEntity(kOrbellineAtmosphereSimpleAtmosphere))
        return;

    Ogre::Entity* entity = sceneManager->getEntity(kOrbellineAtmosphereSimpleAtmosphere);
    entity->getMesh()->_setBounds(Ogre::AxisAlignedBox::BOX_INFINITE);
    entity->setRenderQueueGroupAndPriority(48, 90);
    const std::string materialName = lightingMode == 2 ? "DayNightAtmosphere" : "AtmosphereSimple";
    // The halo keeps its pack's picture under the lighting's programs.
    ReapplyCloneProperties(entity->getSubEntity(0)->getMaterialName(), materialName);
    entity->getSubEntity(0)->setMaterialName(materialName);
    if (Ogre::Pass* pass = OrbellineAtmosphereFirstPass(entity->getSubEntity(0)->getMaterial()))
    {
        if (pass->hasFragmentProgram())
        {
            const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
            if (parameters->_findNamedConstantDefinition("alpha"))
                parameters->setNamedConstant("alpha", 1.0f);
        }
        pass->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
        pass->setFog(true, Ogre::FOG_NONE, Ogre::ColourValue::White, 0.001f, 0.0f, 1.0f);
        pass->setDepthWriteEnabled(true);
        pass->setAlphaToCoverageEnabled(false);
    }
    simpleAtmosphereNode = entity->getParentSceneNode();
}

void COrbelline::DestroySimpleAtmosphere()
{
    if (!simpleAtmosphereNode)
        return;
    if (sceneManager->hasEntity(kOrbellineAtmosphereSimpleAtmosphere))
    {
        Ogre::Entity* entity = sceneManager->getEntity(kOrbellineAtmosphereSimpleAtmosphere);
        const Ogre::MeshPtr mesh = entity->getMesh();
        const Ogre::MaterialPtr material = entity->getSubEntity(0)->getMaterial();
        sceneManager->destroyEntity(entity);
        Ogre::MeshManager::getSingleton().remove(mesh);
        // The shared look stays for the next halo; only a loaded copy goes.
        if (material && material->getName() != "AtmosphereSimple" && material->getName() != "DayNightAtmosphere")
            Ogre::MaterialManager::getSingleton().remove(material);
    }
    sceneManager->destroySceneNode(simpleAtmosphereNode);
    simpleAtmosphereNode = nullptr;
}

void COrbelline::CreateScatteringAtmosphere(int layers, int sectors, float outerFactor)
{
    layers = std::clamp(layers, 1, 100);
    sectors = std::clamp(sectors, 1, 100);
    const float inner = 0.99f * globeRadius;
    const float outer = (2.0f * outerFactor - 1.0f) * globeRadius;

    if (sceneManager->hasEntity(kOrbellineAtmosphereScatteringAtmosphere))
    {
        Ogre::Entity* old = sceneManager->getEntity(kOrbellineAtmosphereScatteringAtmosphere);
        old->detachFromParent();
        Ogre::MeshManager::getSingleton().remove(old->getMesh());
        sceneManager->destroyEntity(old);
        if (scatteringAtmosphereNode)
            sceneManager->destroySceneNode(scatteringAtmosphereNode);
        scatteringAtmosphereNode = nullptr;
    }

    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(kScatteringMesh, "General");
    Ogre::SubMesh* sub = mesh->createSubMesh();
    sub->useSharedVertices = false;
    sub->operationType = Ogre::RenderOperation::OT_TRIANGLE_STRIP;
    sub->vertexData = new Ogre::VertexData();
    Ogre::VertexDeclaration* declaration = sub->vertexData->vertexDeclaration;
    declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration->addElement(0, sizeof(float) * 3, Ogre::VET_UBYTE4_NORM, Ogre::VES_DIFFUSE);

    const size_t vertexCount = static_cast<size_t>(sectors) * (layers + 1);
    std::vector<RingVertex> vertices(vertexCount);
    const float step = (outer - inner) / static_cast<float>(layers);
    for (int i = 0; i < sectors; ++i)
    {
        const Ogre::Radian angle(Ogre::Math::TWO_PI * static_cast<float>(i) / static_cast<float>(sectors));
        const Ogre::Vector3 edge = Ogre::Quaternion(angle, Ogre::Vector3::UNIT_Y) * Ogre::Vector3(outer, 0.0f, 0.0f);
        const Ogre::Vector3 direction = edge.normalisedCopy();
        for (int j = 0; j <= layers; ++j)
        {
            const Ogre::Vector3 point = edge - direction * step * static_cast<float>(j);
            vertices[static_cast<size_t>(j) * sectors + i] = {point.x, point.y, point.z, {255, 255, 255, 255}};
        }
    }
    Ogre::HardwareVertexBufferSharedPtr vertexBuffer = Ogre::HardwareBufferManager::getSingleton().createVertexBuffer(
        sizeof(RingVertex), vertexCount, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, true);
    vertexBuffer->writeData(0, vertexBuffer->getSizeInBytes(), vertices.data(), true);
    sub->vertexData->vertexBufferBinding->setBinding(0, vertexBuffer);
    sub->vertexData->vertexCount = vertexCount;

    // One strip: each layer's sectors as pairs of its outer and inner ring,
    // closed by the pair of its first sector.
    std::vector<uint16_t> indices;
    indices.reserve(2 * static_cast<size_t>(layers) * (sectors + 1));
    for (int k = 0; k < layers; ++k)
    {
        const int base = k * sectors;
        for (int i = 0; i < sectors; ++i)
        {
            indices.push_back(static_cast<uint16_t>(base + i));
            indices.push_back(static_cast<uint16_t>(base + sectors + i));
        }
        indices.push_back(static_cast<uint16_t>(base));
        indices.push_back(static_cast<uint16_t>(base + sectors));
    }
    Ogre::HardwareIndexBufferSharedPtr indexBuffer = Ogre::HardwareBufferManager::getSingleton().createIndexBuffer(
        Ogre::HardwareIndexBuffer::IT_16BIT, indices.size(), Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, true);
    indexBuffer->writeData(0, indexBuffer->getSizeInBytes(), indices.data(), true);
    sub->indexData->indexBuffer = indexBuffer;
    sub->indexData->indexStart = 0;
    sub->indexData->indexCount = indices.size();

    sub->setMaterialName(kScatteringMaterial);
    mesh->_setBounds(Ogre::AxisAlignedBox::BOX_INFINITE);
    mesh->load();

    Ogre::Entity* entity = sceneManager->createEntity(kOrbellineAtmosphereScatteringAtmosphere, mesh);
    entity->setRenderQueueGroup(48);
    scatteringAtmosphereNode = sceneManager->getRootSceneNode()->createChildSceneNode(kScatteringNode);
    scatteringAtmosphereNode->attachObject(entity);
    OnScaleChanged(currentScale);
}

void COrbelline::InitScattering()
{
    tuning.GetParameter("Atmosphere.Scattering.Objects.FogSectors", 100.0f);
    tuning.GetParameter("Atmosphere.Scattering.Objects.FogColorHeightFactor", 1.01f);
    tuning.GetParameter(kLayersKey, 40.0f);
    tuning.GetParameter(kSectorsKey, 100.0f);
    tuning.GetParameter("Atmosphere.Scattering.Objects.NightFogReduceFactor", 0.5f);
    tuning.GetParameter("Atmosphere.Scattering.Objects.NightFogReduceLimit", 0.4f);

    AddParameterLink(kLayersKey, kSectorsKey, kOuterFactorKey, [this](float layers, float sectors, float outer) {
        CreateScatteringAtmosphere(static_cast<int>(layers), static_cast<int>(sectors), outer);
    });
    // The ring is the shell of the atmosphere, not an object seen through
    // it: it takes the atmosphere's block of constants.
    if (scatteringEffect && sceneManager->hasEntity(kOrbellineAtmosphereScatteringAtmosphere))
        scatteringEffect->AddAtmosphereMaterial(
            sceneManager->getEntity(kOrbellineAtmosphereScatteringAtmosphere)->getSubEntity(0)->getMaterial());
    materialManager->CreateScatteringMaterials(kLitOverlays);
    materialManager->CreateDayNightSimpleMaterials(kLitOverlays);
    scatteringReady = true;
}

void COrbelline::InitHeightReduction()
{
    tuning.GetParameter(kHeightReductionKey, 0.3f);
    materialManager->CreateHeightReductionMaterials(kFlattened);
}

void COrbelline::SetHeightReduction(bool on)
{
    heightReductionFactor = on ? tuning.GetParameter(kHeightReductionKey, 0.3f).Value : 1.0f;
    if (scatteringEffect)
    {
        scatteringEffect->SetHeightReduction(heightReductionFactor);
        scatteringEffect->UpdateParameters();
    }
    if (materialManager)
    {
        materialManager->m_heightReduction = on;
        materialManager->UpdateHeightParameters();
        materialManager->ApplyMaterialSet();
    }
    if (objectPicker)
    {
        objectPicker->m_fScaleFactor = heightReductionFactor;
        const float radius = objectPicker->GetGlobeRadius();
        for (const CObjectPicker::ObjectPtr& object : objectPicker->GetObjects())
            object->SetScale(radius, heightReductionFactor);
    }
    for (COrbellineObjectsGroup& group : objectsGroups)
        group.SetHeightReduction(heightReductionFactor);
    if (water)
        water->SetHeightReduction(on);
    if (highlighter)
    {
        highlighter->m_fHeightFactor = heightReductionFactor;
        highlighter->UpdateMaterialParameters();
    }
    heightReductionOn = on;
}
}
