#pragma once

#include <CTuningControlListener.h>

#include <OgreMaterial.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ogre
{
class Entity;
class SceneManager;
class SceneNode;
}

namespace Orbelline3D
{
class CObjectPicker;
class COrbellineMaterialManager;
class CPlane;

// The flight and contrail values of a group's planes ("Airplane." tuning).
struct PlaneGroupParameters
{
    float minFlightTime = 30.0f;
    float maxFlightTime = 300.0f;
    float timeBeforeHide = 10.0f;
    uint64_t maxActivePlanes = 30;
    float planeScale = 0.0f;
    // Stored for the tuning vocabulary; no behaviour reads them.
    float northLatitude = 0.0f, southLatitude = 0.0f, northAngle = 0.0f, southAngle = 0.0f;
    float poleAngleSpeed = 0.0f;
    float radiusLow = 0.0f, radiusHigh = 0.0f;
    float waitTimeToTurnMin = 0.0f, waitTimeToTurnMax = 0.0f;
    float turnAngleMin = 0.0f, turnAngleMax = 0.0f;
    float speedLow = 0.0f, speedHigh = 0.0f;
    // Degrees per second.
    float angleSpeed = 0.0f;
    float rollAngle = 10.0f;
    float traceSegmentLength = 0.0f;
    uint32_t traceSegmentsCount = 2;
    float traceBaseWidth = 0.0f;
    float traceTilesCount = 0.0f;
    float traceTCSpeed = 0.0f;
    float traceTCParam = 0.0f;
    float traceAlpha = 0.0f;
    float traceNoiseFrequency = 0.0f;
    float traceNoiseStrength = 0.0f;
    float alphaDecreaseBase = 0.0f;
    float alphaDecreaseSpeed = 0.0f;
};

// The planes of one group of the planes layer (the models "Plane_" + name +
// "_" + anything): keeps up to MaxActivePlanes of them in the air, starting
// at most one a frame and cloning a plane when all fly, retires them out of
// sight when their time is over, steps them, and draws the contrails of all
// of them as one mesh rewritten every frame.
class CPlaneGroup : public CTuningControlListener
{
public:
    using PlaneCreated = std::function<void(CPlane*)>;
    // Contrail points one mesh of 16-bit indices can address.
    static constexpr uint64_t kMaxTracePoints = 32768;

    CPlaneGroup(const std::string& name, Ogre::SceneManager* sceneManager, COrbellineMaterialManager* materials);
    ~CPlaneGroup() override;

    void AddToTuning(TuningControl* tuning);
    void AddPlane(Ogre::SceneNode* node);
    void Update();
    // Writes "baseAlpha" into the contrail's and the planes' materials.
    void UpdateForScale(float baseAlpha);

    void UpdateTraces();
    void CreateTraceMesh(uint64_t capacity);
    void CreateTraceMaterial(const std::string& name);
    // Writes the contrails of all planes as vertices (position, packed colour,
    // texture coordinates, normal: nine 32-bit values each, two per point; the
    // normal, which the lit materials shade by, is the globe's up at the
    // vertex) and 16-bit indices (six per segment); answers the number of
    // indices.
    size_t WriteTraces(float* vertices, uint16_t* indices) const;

    const std::string& GetName() const { return m_Name; }
    const PlaneGroupParameters& Parameters() const { return m_Parameters; }
    const std::vector<std::shared_ptr<CPlane>>& GetPlanes() const { return m_Planes; }
    Ogre::SceneManager* GetSceneManager() const { return m_SceneManager; }
    COrbellineMaterialManager* GetMaterialManager() const { return m_MaterialManager; }
    Ogre::Entity* GetTraceEntity() const { return m_TraceEntity; }
    const Ogre::MaterialPtr& GetTraceMaterial() const { return m_TraceMaterial; }
    uint64_t GetTraceCapacity() const { return m_TraceCapacity; }
    size_t FlyingCount() const;
    void SetPicker(CObjectPicker* picker) { m_Picker = picker; }
    void SetPlaneCreated(const PlaneCreated& callback) { m_PlaneCreated = callback; }
    void SetTraceRenderQueueGroup(uint8_t group);

    // Written by the scene every frame.
    bool enabled = true;
    bool stopping = false;

private:
    void LinkParameters();
    void StartOneFlight();
    void Register(const std::shared_ptr<CPlane>& plane);

    std::string m_Name;
    PlaneGroupParameters m_Parameters;
    std::vector<std::shared_ptr<CPlane>> m_Planes;
    CObjectPicker* m_Picker = nullptr;
    COrbellineMaterialManager* m_MaterialManager = nullptr;
    PlaneCreated m_PlaneCreated;
    Ogre::Entity* m_TraceEntity = nullptr;
    Ogre::MaterialPtr m_TraceMaterial;
    Ogre::SceneManager* m_SceneManager = nullptr;
    uint8_t m_TraceRenderQueueGroup = 99;
    uint64_t m_TraceCapacity = 0;
    bool m_bNoCloning = false;
    bool m_bTooManyPointsLogged = false;
};
}
