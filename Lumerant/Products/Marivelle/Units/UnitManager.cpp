#include "Marivelle/Units/UnitManager.h"

#include "Marivelle/SunRays/CausticAnimation.h"
#include "Marivelle/Units/Unit.h"

#include <CylinderObstacle.h>
#include <EngineException.h>
#include <MaterialCloning.h>
#include <MaterialReloader.h>
#include <SceneGraphUtil.h>
#include <SetNamedConstantIfExists.h>
#include <TruncateToInt.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <algorithm>

namespace Marivelle3D
{
namespace
{
// Seconds each frame of the caustic animation shows.
// How far apart along y the clones of a prototype start.
constexpr float kCloneSpacing = 25.0f;

Ogre::Pass* FirstPass(const Ogre::MaterialPtr& material, size_t technique = 0)
{
    return material->getTechniques().at(technique)->getPasses().at(0);
}
}

UnitManager::UnitManager() = default;

UnitManager::~UnitManager() = default;

void UnitManager::AddUnitPrototypes(Ogre::SceneManager* sceneManager, int count, const std::string& name)
{
    auto prototype = std::make_unique<UnitPrototype>();
    prototype->entity = sceneManager->getEntity(name);
    prototype->node = sceneManager->getSceneNode(name + "Dummy01");
    prototype->rotationNode = sceneManager->getSceneNode(name + "rot_Dummy01");
    prototype->objectName = name;
    Ogre::SceneNode* source = prototype->node;
    m_Prototypes.push_back(std::move(prototype));

    for (int i = 0; i < count; ++i)
    {
        const std::string suffix = FormatString("_%d", i);
        Ogre::SceneNode* clone = CloneNodeHierarchy(source, suffix, sceneManager->getRootSceneNode(), sceneManager);
        m_ClonedNodes.push_back(clone);
        clone->translate(0.0f, kCloneSpacing * static_cast<float>(i), 0.0f, Ogre::Node::TS_PARENT);
        if (clone->getChildren().empty())
            ENGINE_EXCEPT(ENGINE_ERR_ITEM_NOT_FOUND,
                          FormatString("Unit node '%s' has no rotation node.", clone->getName().c_str()),
                          "UnitManager::AddUnitPrototypes");
        auto copy = std::make_unique<UnitPrototype>();
        copy->node = clone;
        copy->rotationNode = static_cast<Ogre::SceneNode*>(clone->getChildren().front());
        copy->entity = sceneManager->getEntity(name + suffix);
        copy->objectName = name;
        m_Prototypes.push_back(std::move(copy));
    }
}

Ogre::SceneNode* UnitManager::CloneNodeHierarchy(Ogre::SceneNode* source, const std::string& suffix,
                                                 Ogre::SceneNode* newParent, Ogre::SceneManager* /*sceneManager*/)
{
    return CloneSceneNode(source, newParent, suffix, false);
}

void UnitManager::CreateUnits(TuningControl* tuning, Ogre::SceneManager* sceneManager, int unitsPerLevel)
{
    SetTuningControl(tuning);
    m_SceneManager = sceneManager;
    // No level may hold fewer than one unit (the level is a division by it).
    m_UnitsPerLevel = std::max(1, unitsPerLevel);
    for (size_t p = 0; p < m_Prototypes.size(); ++p)
    {
        UnitPrototype* prototype = m_Prototypes[p].get();
        std::unique_ptr<Unit> unit(CreateUnit(prototype));
        const auto sameName = std::count_if(m_Units.begin(), m_Units.end(), [prototype](const auto& made) {
            return made->GetName() == prototype->objectName;
        });
        unit->InitBones(sceneManager, static_cast<int>(sameName) - 1);
        unit->Initialize(sceneManager, static_cast<int>(p) / m_UnitsPerLevel);
        m_Units.push_back(std::move(unit));
    }
    m_ActiveUnitCount = static_cast<uint32_t>(m_Units.size());
}

bool UnitManager::AddCylinderObstacle(Ogre::SceneManager* sceneManager, const std::string& name)
{
    std::shared_ptr<CylinderObstacle> obstacle = CylinderObstacle::Create(sceneManager, name);
    if (!obstacle)
        return false;
    m_Obstacles.push_back(obstacle);
    return true;
}

void UnitManager::SetCausticProjector(Ogre::Camera* projector, float first, float second)
{
    m_CausticProjector = projector;
    m_ProjectionFirst = first;
    m_ProjectionSecond = second;
}

void UnitManager::AddUnitMaterial(const std::string& name, bool skipTechniqueMerge)
{
    InitUnitMaterial(name, name + "_shader", m_TemplateMaterialName, skipTechniqueMerge);
    m_UnitMaterialNames.push_back(name + "_shader");
}

void UnitManager::InitUnitMaterial(const std::string& baseName, const std::string& cloneName,
                                   const std::string& templateName, bool skipTechniqueMerge)
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    if (materials.getByName(cloneName, Ogre::RGN_AUTODETECT))
        return;
    CloneMaterial(templateName, cloneName, "General");
    ReapplyCloneProperties(baseName, cloneName);

    const std::vector<Ogre::String> frames = CausticAnimation::Frames();
    if (frames.empty())
        ENGINE_EXCEPT(ENGINE_ERR_ITEM_NOT_FOUND,
                      FormatString("Unit material '%s' needs \"Ray 01\" with a \"Diffuse\" unit.", cloneName.c_str()),
                      "UnitManager::InitUnitMaterial");
    const Ogre::MaterialPtr clone = materials.getByName(cloneName, Ogre::RGN_AUTODETECT);
    if (!clone)
        ENGINE_EXCEPT(ENGINE_ERR_ITEM_NOT_FOUND,
                      FormatString("No template material '%s' for '%s'.", templateName.c_str(), cloneName.c_str()),
                      "UnitManager::InitUnitMaterial");

    if (!skipTechniqueMerge)
    {
        // The first technique carries the unit's own texture over to the second, then goes.
        const Ogre::TextureUnitState* own = FirstPass(clone, 0)->getTextureUnitState("Diffuse");
        Ogre::TextureUnitState* merged = FirstPass(clone, 1)->getTextureUnitState("Diffuse");
        if (own && merged)
            merged->setTextureName(own->getTextureName());
        clone->removeTechnique(0);
    }

    for (Ogre::Technique* technique : clone->getTechniques())
    {
        for (Ogre::Pass* pass : technique->getPasses())
        {
            if (pass->hasVertexProgram() && m_CausticProjector)
            {
                const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
                SetNamedConstantIfExists(parameters, "texproj_matrix",
                                         m_CausticProjector->getProjectionMatrix() *
                                             m_CausticProjector->getViewMatrix());
                SetNamedConstantIfExists(parameters, "texproj_trans",
                                         Ogre::Vector3(m_ProjectionFirst, m_ProjectionSecond, 0.0f));
            }
            CausticAnimation::Animate(pass->getTextureUnitState("Projection"), frames);
        }
    }
    if (MaterialReloader* reloader = MaterialReloader::getSingletonPtr())
        reloader->AddCallback(templateName, [templateName, cloneName](const std::string&) {
            CloneMaterial(templateName, cloneName, "General");
        });
}

Ogre::Vector3 UnitManager::ReadVector(const std::string& key) const
{
    const float z = Read(key + ".z", 0.0f);
    const float y = Read(key + ".y", 0.0f);
    const float x = Read(key + ".x", 0.0f);
    return Ogre::Vector3(x, y, z);
}

void UnitManager::LoadParameters(int option)
{
    m_AreaDimension = ReadVector(".Area.Dimension");
    m_AreaPosition = ReadVector(".Area.Position");
    m_AreaSubdivisions = ReadVector(".Area.NumSubdivisions");

    struct Factor
    {
        const char* key;
        float defaultValue;
        float Unit::*field;
    };
    static const Factor factors[] = {
        {"CenterOfMassFactor", 1.0f, &Unit::m_CenterOfMassFactor},
        {"FlockSpeedFactor", 1.0f, &Unit::m_FlockSpeedFactor},
        {"CollisionFactor", 2.0f, &Unit::m_CollisionFactor},
        {"CollisionCheckRadius", 50.0f, &Unit::m_CollisionCheckRadius},
        {"AreaDimensionsFactor", 1.0f, &Unit::m_AreaDimensionsFactor},
        {"FlockDirectionFactor", 20.0f, &Unit::m_FlockDirectionFactor},
        {"FlockDirectionCheckRadius", 0.0f, &Unit::m_FlockDirectionCheckRadius},
        {"ZAxizMovementFactor", 1.0f, &Unit::m_ZAxizMovementFactor},
        {"ObstacleCheckDistance", 1.0f, &Unit::m_ObstacleCheckDistance},
        {"ObstacleCorrectionFactor", 1.0f, &Unit::m_ObstacleCorrectionFactor},
    };
    for (const Factor& factor : factors)
    {
        const float value = Read(std::string(".Boids.SetToAll.") + factor.key, factor.defaultValue);
        for (const std::unique_ptr<Unit>& unit : m_Units)
            unit.get()->*factor.field = value;
    }
    for (const std::unique_ptr<Unit>& unit : m_Units)
        unit->LoadParameters(option);
    if (m_TuningControl)
    {
        for (const std::shared_ptr<IObstacle>& obstacle : m_Obstacles)
            obstacle->AddToTuning(m_TuningControl);
    }
}

void UnitManager::SetLevelHeight(float height)
{
    for (const std::unique_ptr<Unit>& unit : m_Units)
        unit->SetLevelHeight(TruncateToInt(height));
}

void UnitManager::Update(float dt, float animTime, Ogre::Camera* camera)
{
    const size_t active = std::min<size_t>(m_ActiveUnitCount, m_Units.size());
    if (!m_Units.empty())
    {
        m_CenterOfMass = Ogre::Vector3::ZERO;
        for (size_t i = 0; i < active; ++i)
            m_CenterOfMass += m_Units[i]->GetPosition();
        if (active > 0)
            m_CenterOfMass /= static_cast<float>(active);
    }
    for (const std::shared_ptr<IObstacle>& obstacle : m_Obstacles)
        obstacle->Update();
    for (size_t i = 0; i < active; ++i)
        m_Units[i]->Update(dt, animTime, camera);
}

void UnitManager::DestroyUnits()
{
    m_ClonedNodes.clear();
    for (std::unique_ptr<Unit>& unit : m_Units)
    {
        Ogre::Entity* entity = unit->GetEntity();
        if (entity && entity->getNumSubEntities() > 0)
        {
            const Ogre::MaterialPtr& material = entity->getSubEntity(0)->getMaterial();
            Ogre::Technique* technique =
                material && material->getNumTechniques() > 0 ? material->getTechnique(0) : nullptr;
            Ogre::Pass* pass = technique && technique->getNumPasses() > 0 ? technique->getPass(0) : nullptr;
            if (Ogre::TextureUnitState* projection = pass ? pass->getTextureUnitState("Projection") : nullptr)
                pass->removeTextureUnitState(pass->getTextureUnitStateIndex(projection));
        }
        unit.reset();
    }
    m_Units.clear();
    m_Prototypes.clear();
    m_UnitMaterialNames.clear();
}
}
