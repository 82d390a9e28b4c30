#pragma once

#include "Marivelle/Units/UnitPrototype.h"

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IObstacle;

namespace Marivelle3D
{
class Unit;

// One group of swimming units and their shared surroundings: turns named
// scene objects into unit prototypes (cloning their node trees for more
// copies), makes one unit per prototype, keeps the area box, the centre of
// mass, the obstacles and the unit materials (clones of a template with the
// projected caustics), hands the group-wide tuning factors to every unit and
// steps the active units. Owns its prototypes and units; the scene manager
// owns the cloned nodes. Set up during scene creation and stepped by the
// scene's update, on one thread at a time.
//
// The virtual operations are a contract for subclasses (the underwater
// scene's manager overrides each): keep their order.
class UnitManager : public CTuningControlListener
{
public:
    UnitManager();
    ~UnitManager() override;
    UnitManager(const UnitManager&) = delete;
    UnitManager& operator=(const UnitManager&) = delete;

    // A new unit of the subclass's kind for the prototype.
    virtual Unit* CreateUnit(UnitPrototype* prototype) = 0;
    // Reads the area, writes the group-wide factors into every unit, then lets
    // every unit and obstacle read its own; the option goes to the units.
    virtual void LoadParameters(int option);
    // Every unit's level height: the height truncated.
    virtual void SetLevelHeight(float height);
    // Deletes the units and prototypes (the cloned nodes stay in the scene)
    // and forgets the unit materials; obstacles and area stay.
    virtual void DestroyUnits();

    // A prototype of the object called name (its entity, "<name>Dummy01" and
    // "<name>rot_Dummy01"), then count clones of its node tree ("_0", "_1",
    // ...) under the root, 25 units apart along y. The engine throws for a
    // missing node or entity.
    void AddUnitPrototypes(Ogre::SceneManager* sceneManager, int count, const std::string& name);
    // Copies the node tree of source with every node and entity name
    // suffixed, under newParent (null: beside the source).
    static Ogre::SceneNode* CloneNodeHierarchy(Ogre::SceneNode* source, const std::string& suffix,
                                               Ogre::SceneNode* newParent, Ogre::SceneManager* sceneManager);
    // One unit per prototype, in order, on level (prototype index / unitsPerLevel);
    // all of them active. Appends to the units made before.
    void CreateUnits(TuningControl* tuning, Ogre::SceneManager* sceneManager, int unitsPerLevel);
    // An obstacle around the named node; false, logged, when there is none.
    bool AddCylinderObstacle(Ogre::SceneManager* sceneManager, const std::string& name);
    // Makes "<name>_shader" from the template with name's textures and the
    // caustic projection, and offers it to the units (once per call).
    void AddUnitMaterial(const std::string& name, bool skipTechniqueMerge);
    // The unit material cloneName: the template carrying baseName's clone
    // properties, the projector's matrix and the animated caustic frames of
    // "Ray 01". Nothing when cloneName exists; throws without "Ray 01".
    void InitUnitMaterial(const std::string& baseName, const std::string& cloneName, const std::string& templateName,
                          bool skipTechniqueMerge);
    // One step of the first active units around their centre of mass.
    void Update(float dt, float animTime, Ogre::Camera* camera);

    // The camera that projects the caustics onto the units and the two
    // values the unit materials receive with its matrix ("texproj_trans").
    void SetCausticProjector(Ogre::Camera* projector, float first, float second);

    TuningControl* GetTuningControl() const { return m_TuningControl; }
    const std::vector<std::unique_ptr<Unit>>& GetUnits() const { return m_Units; }
    const std::vector<std::unique_ptr<UnitPrototype>>& GetPrototypes() const { return m_Prototypes; }
    const std::vector<Ogre::SceneNode*>& GetClonedNodes() const { return m_ClonedNodes; }
    uint32_t GetActiveUnitCount() const { return m_ActiveUnitCount; }
    // Units beyond the count keep their last pose and leave the centre of mass.
    void SetActiveUnitCount(uint32_t count) { m_ActiveUnitCount = count; }
    const Ogre::Vector3& GetCenterOfMass() const { return m_CenterOfMass; }
    const Ogre::Vector3& GetAreaDimension() const { return m_AreaDimension; }
    const Ogre::Vector3& GetAreaPosition() const { return m_AreaPosition; }
    const Ogre::Vector3& GetAreaSubdivisions() const { return m_AreaSubdivisions; }
    const std::vector<std::shared_ptr<IObstacle>>& GetObstacles() const { return m_Obstacles; }
    const std::vector<std::string>& GetUnitMaterialNames() const { return m_UnitMaterialNames; }
    const std::string& GetTuningPrefix() const { return m_TuningPrefix; }
    int32_t GetUnitsPerLevel() const { return m_UnitsPerLevel; }

protected:
    float Read(const std::string& key, float defaultValue) const
    {
        return GetParameter(m_TuningPrefix + key, defaultValue);
    }
    Ogre::Vector3 ReadVector(const std::string& key) const;

    Ogre::Vector3 m_AreaDimension = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_AreaPosition = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_AreaSubdivisions = Ogre::Vector3::ZERO;
    std::vector<std::unique_ptr<UnitPrototype>> m_Prototypes;
    std::vector<Ogre::SceneNode*> m_ClonedNodes;
    std::vector<std::unique_ptr<Unit>> m_Units;
    Ogre::Vector3 m_CenterOfMass = Ogre::Vector3::ZERO;
    // The scene manager of the last CreateUnits.
    Ogre::SceneManager* m_SceneManager = nullptr;
    std::vector<std::shared_ptr<IObstacle>> m_Obstacles;
    int32_t m_UnitsPerLevel = 1;
    std::vector<std::string> m_UnitMaterialNames;
    Ogre::Camera* m_CausticProjector = nullptr;
    float m_ProjectionFirst = 0.0f;
    float m_ProjectionSecond = 0.0f;
    uint32_t m_ActiveUnitCount = 0;
    std::string m_TuningPrefix = "Marivelles";
    std::string m_TemplateMaterialName = "Dolphin";
};
}
