#include "Orbelline/Planes/PlaneGroup.h"

#include "Orbelline/Lighting/MaterialConstants.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/Picker/ObjectPicker.h"
#include "Orbelline/Planes/Plane.h"
#include "Orbelline/Planes/PlaneMaterials.h"

#include <Rand15.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Orbelline3D
{
CPlaneGroup::CPlaneGroup(const std::string& name, Ogre::SceneManager* sceneManager,
                         COrbellineMaterialManager* materials)
    : m_Name(name)
    , m_MaterialManager(materials)
    , m_SceneManager(sceneManager)
    , m_bNoCloning(name == "unique")
{
}

CPlaneGroup::~CPlaneGroup()
{
    if (m_Picker)
        for (const std::shared_ptr<CPlane>& plane : m_Planes)
            m_Picker->RemoveObject(plane);
}

void CPlaneGroup::AddToTuning(TuningControl* tuning)
{
    SetTuningControl(tuning);
    LinkParameters();
}

void CPlaneGroup::LinkParameters()
{
    PlaneGroupParameters& p = m_Parameters;
    const auto link = [this](const std::string& name, float& member) {
        AddParameterLink(name, [&member](float value) { member = value; });
    };
    const auto created = [this, &link](const std::string& name, float defaultValue, float& member) {
        GetParameter(name, defaultValue);
        link(name, member);
    };
    const std::string own = FormatString("Airplane.%s.", m_Name.c_str());
    link("Airplane.Radius.Low", p.radiusLow);
    link("Airplane.Radius.High", p.radiusHigh);
    link("Airplane.Speed.Low", p.speedLow);
    link("Airplane.Speed.High", p.speedHigh);
    link("Airplane.WaitTimeToTurn.Min", p.waitTimeToTurnMin);
    link("Airplane.WaitTimeToTurn.Max", p.waitTimeToTurnMax);
    link("Airplane.TurnAngle.Min", p.turnAngleMin);
    link("Airplane.TurnAngle.Max", p.turnAngleMax);
    link("Airplane.AngleSpeed", p.angleSpeed);
    const auto absolute = [this](const std::string& name, float& member) {
        AddParameterLink(name, [&member](float value) { member = std::abs(value); });
    };
    absolute("Airplane.NorthLatitude", p.northLatitude);
    absolute("Airplane.SouthLatitude", p.southLatitude);
    absolute("Airplane.NorthAngle", p.northAngle);
    absolute("Airplane.SouthAngle", p.southAngle);
    link("Airplane.PoleAngleSpeed", p.poleAngleSpeed);
    created("Airplane.PlaneScale", 1.3f, p.planeScale);
    created("Airplane.RollAngle", 10.0f, p.rollAngle);
    created(own + "MinFlightTime", 30.0f, p.minFlightTime);
    created(own + "MaxFlightTime", 300.0f, p.maxFlightTime);
    created(own + "TimeBeforeHide", 10.0f, p.timeBeforeHide);
    GetParameter(own + "MaxActivePlanes", 30.0f);
    AddParameterLink(own + "MaxActivePlanes",
                     [&p](float value) { p.maxActivePlanes = value > 0.0f ? static_cast<uint64_t>(value) : 0; });
    created(own + "TraceSegnemtLength", 100.0f, p.traceSegmentLength);
    GetParameter(own + "TraceSegnemtsCount", 40.0f);
    AddParameterLink(own + "TraceSegnemtsCount", [&p](float value) {
        p.traceSegmentsCount = std::max<uint32_t>(2, value > 0.0f ? static_cast<uint32_t>(value) : 0);
    });
    created(own + "TraceBaseWidth", 30.0f, p.traceBaseWidth);
    created(own + "TraceTilesCount", 8.0f, p.traceTilesCount);
    link("Airplane.TraceTCSpeed", p.traceTCSpeed);
    link("Airplane.TraceTCParam", p.traceTCParam);
    link("Airplane.TraceAlpha", p.traceAlpha);
    link("Airplane.TraceNoiseFrequency", p.traceNoiseFrequency);
    link("Airplane.TraceNoiseStrenght", p.traceNoiseStrength);
    created("Airplane.AlphaDecreaseBase", 0.2f, p.alphaDecreaseBase);
    created("Airplane.AlphaDecreaseSpeed", 3.0f, p.alphaDecreaseSpeed);
}

void CPlaneGroup::Register(const std::shared_ptr<CPlane>& plane)
{
    plane->AddToTuning(m_TuningControl);
    if (m_Picker)
        m_Picker->AddObject(plane);
}

void CPlaneGroup::AddPlane(Ogre::SceneNode* node)
{
    if (node->numAttachedObjects() == 0)
        throw std::out_of_range("plane node without an entity: " + node->getName());
    auto* entity = dynamic_cast<Ogre::Entity*>(node->getAttachedObject(0));
    if (!entity)
        throw std::out_of_range("plane node whose first object is no entity: " + node->getName());
    auto plane = std::make_shared<CPlane>(entity, this);
    m_Planes.push_back(plane);
    Register(plane);
    if (m_PlaneCreated)
        m_PlaneCreated(plane.get());
}

size_t CPlaneGroup::FlyingCount() const
{
    return static_cast<size_t>(std::count_if(m_Planes.begin(), m_Planes.end(),
                                             [](const std::shared_ptr<CPlane>& plane) { return plane->IsFlying(); }));
}

void CPlaneGroup::StartOneFlight()
{
    std::vector<CPlane*> idle;
    for (const std::shared_ptr<CPlane>& plane : m_Planes)
        if (!plane->IsFlying())
            idle.push_back(plane.get());
    if (!idle.empty())
    {
        idle[Rand15() % idle.size()]->StartFlight();
        return;
    }
    if (m_bNoCloning || m_Planes.empty())
        return;
    std::shared_ptr<CPlane> copy(m_Planes[Rand15() % m_Planes.size()]->Clone());
    m_Planes.push_back(copy);
    if (m_MaterialManager)
    {
        m_MaterialManager->CreateScatteringMaterials("Plane_.*");
        m_MaterialManager->CreateDayNightSimpleMaterials("Plane_.*");
        m_MaterialManager->ApplyMaterialSet();
    }
    Register(copy);
    copy->StartFlight();
    if (m_PlaneCreated)
        m_PlaneCreated(copy.get());
}

void CPlaneGroup::Update()
{
    for (const std::shared_ptr<CPlane>& plane : m_Planes)
    {
        if (!plane->IsFlying())
            continue;
        plane->clock.Advance();
        const double time = plane->clock.time;
        if ((time >= plane->GetFlightDuration() || stopping) &&
            time - plane->GetLastVisibleTime() >= m_Parameters.timeBeforeHide)
            plane->Update(!enabled);
    }
    if (!enabled)
        return;
    if (FlyingCount() < m_Parameters.maxActivePlanes && !stopping)
        StartOneFlight();
    for (const std::shared_ptr<CPlane>& plane : m_Planes)
        plane->Fly();
    UpdateTraces();
}

void CPlaneGroup::UpdateForScale(float baseAlpha)
{
    if (!m_MaterialManager)
        return;
    const auto write = [baseAlpha](const Ogre::MaterialPtr& material) {
        Ogre::Pass* pass = FirstPass(material);
        if (pass->hasFragmentProgram())
            SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "baseAlpha", baseAlpha);
    };
    if (m_TraceEntity)
        for (const Ogre::MaterialPtr& material : m_MaterialManager->GetObjectMaterials(m_TraceEntity->getName()))
            write(material);
    for (const std::shared_ptr<CPlane>& plane : m_Planes)
        for (const Ogre::MaterialPtr& material : m_MaterialManager->GetObjectMaterials(plane->GetEntity()->getName()))
            write(material);
}

void CPlaneGroup::SetTraceRenderQueueGroup(uint8_t group)
{
    m_TraceRenderQueueGroup = group;
    if (m_TraceEntity)
        m_TraceEntity->setRenderQueueGroup(group);
}
}
