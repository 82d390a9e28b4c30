#include "Orbelline/Planes/Plane.h"

#include "Orbelline/Fog/PassFog.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/Planes/Dispatcher.h"
#include "Orbelline/Planes/GlobeCameraPosition.h"
#include "Orbelline/Planes/PlaneGroup.h"
#include "Orbelline/Planes/PlaneMaterials.h"

#include <CGlobalTimer.h>
#include <MaterialCloning.h>
#include <RandomGenerators.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <unordered_set>
#include <cmath>
#include <deque>
#include <utility>

namespace Orbelline3D
{
namespace
{
const float kPlaneEpsilon = 1.1920929e-7f;
const float kDegToRad = 0.0174532924f;
const float kRadToDeg = 57.29578f;
const float kPlanePi = 3.14159265f;

Ogre::SceneNode* NodeOf(Ogre::Entity* entity)
{
    return entity->getParentSceneNode();
}

// The node's name without a two-digit copy number ("_07").
std::string PlaneName(const std::string& nodeName)
{
    const size_t n = nodeName.size();
    if (n >= 3 && nodeName[n - 3] == '_')
        return nodeName.substr(0, n - 3);
    return nodeName;
}

std::unordered_set<uint32_t> ToIds(const CObjectsDB::IdSet& ids)
{
    std::unordered_set<uint32_t> result;
    for (int32_t id : ids)
        result.insert(static_cast<uint32_t>(id));
    return result;
}

Ogre::Quaternion PlaneFromAxes(const Ogre::Vector3& x, const Ogre::Vector3& y, const Ogre::Vector3& z)
{
    return Ogre::Quaternion(x, y, z);
}

Ogre::Vector3 Rotated(const Ogre::Vector3& v, float radians, const Ogre::Vector3& axis)
{
    return Ogre::Quaternion(Ogre::Radian(radians), axis) * v;
}

std::string FirstFreeName(Ogre::SceneManager* manager, const std::string& base)
{
    for (unsigned long n = 1;; ++n)
    {
        const std::string name = base + FormatString("_%02lu", n);
        if (!manager->hasSceneNode(name))
            return name;
    }
}
}

CPlane::CPlane(Ogre::Entity* entity, CPlaneGroup* group)
    : CObjectPicker::CGeomObject(NodeOf(entity), {})
    , m_Entity(entity)
    , m_Node(NodeOf(entity))
    , m_Group(group)
{
    CopyMeshGeometry(entity);
    clock.Reset();
    lightClock.Reset();
    m_Node->setVisible(false, true);

    const std::string materialName = entity->getName() + "_material";
    CloneMaterial("Planes", materialName, "Planes");
    ReapplyCloneProperties(entity->getSubEntity(0)->getMaterialName(), materialName);
    entity->setMaterialName(materialName, "Planes");

    for (Ogre::Node* child : m_Node->getChildren())
    {
        auto* node = dynamic_cast<Ogre::SceneNode*>(child);
        if (node && node->getName().compare(0, 6, "Dummy_") == 0)
        {
            node->setInitialState();
            m_Emitters.push_back(node);
        }
    }
    m_Name = PlaneName(m_Node->getName());
    if (CObjectsDB* database = CObjectsDB::getSingletonPtr())
    {
        SetObjectIds(ToIds(database->GetSceneObjectIDs(m_Name)));
        LoadObjectTypes();
    }
    InitLights();
}

CPlane::~CPlane()
{
    if (CDispatcher* dispatcher = CDispatcher::getSingletonPtr())
        dispatcher->RemovePlane(this);
}

void CPlane::AddToTuning(TuningControl* tuning)
{
    SetTuningControl(tuning);
    std::string key = m_Name;
    for (char& c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            c = '_';
    const std::string textureCount = "Airplane." + key + ".TextureCount";
    GetParameter(textureCount, 1.0f);
    AddParameterLink(textureCount, [this](float value) { m_nTextureCount = static_cast<int>(value); });

    Ogre::Pass* pass = FirstPass(m_Entity);
    if (pass->hasVertexProgram())
    {
        const float power = GetParameter("Airplane.Alpha.Power", 0.0f);
        const float scale = GetParameter("Airplane.Alpha.Scale", 0.0f);
        const float max = GetParameter("Airplane.Alpha.Max", 0.0f);
        const float min = GetParameter("Airplane.Alpha.Min", 0.0f);
        SetAlphaParams(pass, Ogre::Vector4(min, max, scale, power));
    }

    m_Timings.phase = GetParameter("Airplane.FlashLights.PhaseTime", 3.0f);
    m_Timings.redOn = GetParameter("Airplane.FlashLights.RedOnTime", 0.7f);
    m_Timings.whiteOffset = GetParameter("Airplane.FlashLights.WhiteOffsetTime", 1.2f);
    m_Timings.whiteOn = GetParameter("Airplane.FlashLights.WhiteOnTime", 0.7f);
    AddParameterLink("Airplane.FlashLights.PhaseTime", "Airplane.FlashLights.RedOnTime",
                     "Airplane.FlashLights.WhiteOffsetTime", "Airplane.FlashLights.WhiteOnTime",
                     [this](float phase, float redOn, float whiteOffset, float whiteOn) {
                         m_Timings = {phase, redOn, whiteOffset, whiteOn};
                     });
    AddParameterLink("Atmosphere.NightLight.BorderlineStart", "Atmosphere.NightLight.BorderlineWidth",
                     [this](float start, float width) {
                         m_fBorderStart = start;
                         m_fBorderWidth = width;
                     });
}

Ogre::Vector3 CPlane::GetHeading() const
{
    return m_Node->getOrientation().zAxis();
}

void CPlane::StartFlight()
{
    const PlaneGroupParameters& parameters = m_Group->Parameters();
    const int row = RandomInt(0, m_nTextureCount - 1);
    Ogre::Pass* pass = FirstPass(m_Entity);
    if (pass->getNumTextureUnitStates() == 0)
        throw std::out_of_range("plane material without a texture unit: " + m_Entity->getName());
    pass->getTextureUnitState(0)->setTextureScroll(0.0f, static_cast<float>(row) * 0.0833333358f);

    m_fRadius = RandomFloat(parameters.radiusLow, parameters.radiusHigh);
    Ogre::Vector3 start = Ogre::Vector3::ZERO;
    bool hidden = false;
    for (int attempt = 0; attempt < 10 && !hidden; ++attempt)
    {
        Ogre::Vector3 d = Rotated(Ogre::Vector3::UNIT_X, 2.0f * kPlanePi * Ogre::Math::UnitRandom(), Ogre::Vector3::UNIT_Z);
        d = Rotated(d, 2.0f * kPlanePi * Ogre::Math::UnitRandom(), Ogre::Vector3::UNIT_Z.crossProduct(d)).normalisedCopy();
        start = d * m_fRadius;
        hidden = GetVisibility(start) < 0.01f;
    }
    if (!hidden)
        start = -GlobeCameraPosition().normalisedCopy() * m_fRadius;

    m_Node->setPosition(start);
    const Ogre::Vector3 n = start.normalisedCopy();
    Ogre::Vector3 p = std::abs(n.x) > std::abs(n.z) ? Ogre::Vector3(-n.y, n.x, 0.0f) : Ogre::Vector3(0.0f, -n.z, n.y);
    p.normalise();
    p = Rotated(p, 2.0f * kPlanePi * Ogre::Math::UnitRandom(), n);
    const Ogre::Vector3 f = Rotated(n, kPlanePi / 2.0f, p).normalisedCopy();
    m_Node->setOrientation(PlaneFromAxes(p, n, f));

    m_Node->setVisible(true, true);
    if (!m_bLightsEnabled)
        HideLightBillboards();
    clock.Reset();
    m_fLastVisibleTime = 0.0f;
    m_fAngularSpeed = RandomFloat(parameters.speedLow, parameters.speedHigh) * kDegToRad;
    m_fTotalTurn = m_fRemainingTurn = 0.0f;
    m_fFlightDuration = RandomFloat(parameters.minFlightTime, parameters.maxFlightTime);
    const Ogre::Vector3 p0(m_fRadius, 0.0f, 0.0f);
    const Ogre::Vector3 flown = Rotated(p0, parameters.speedLow * 0.000575958635f, Ogre::Vector3::UNIT_Y);
    m_fReferenceSpeed = (flown - p0).length() * 30.30303f;

    if (!CDispatcher::Instance().AddPlane(this))
    {
        m_Node->setVisible(false, true);
        return;
    }
    m_bFlying = true;
}

void CPlane::Steer(float step, const Ogre::Vector3& up, const Ogre::Vector3& forward, float& turn, float& bank)
{
    const PlaneGroupParameters& parameters = m_Group->Parameters();
    turn = 0.0f;
    bank = 0.0f;
    if (std::abs(m_fRemainingTurn) > kPlaneEpsilon)
    {
        const float increment = std::copysign(step * parameters.angleSpeed, m_fRemainingTurn);
        turn = increment * kDegToRad;
        const float size = std::sin(m_fRemainingTurn * kPlanePi / m_fTotalTurn) * parameters.rollAngle *
                           (m_fTotalTurn / 360.0f);
        bank = std::copysign(size, -increment) * kDegToRad;
        const float remaining = m_fRemainingTurn - increment;
        if (remaining * m_fRemainingTurn <= 0.0f)
        {
            m_fTotalTurn = 0.0f;
            m_fRemainingTurn = 0.0f;
        }
        else
            m_fRemainingTurn = remaining;
        return;
    }
    const std::vector<RoutePoint>* route = CDispatcher::Instance().FindRoute(this);
    if (!route)
        return;
    const Ogre::Vector3 position = m_Node->getPosition();
    const Ogre::Vector3 toward =
        (position - (*route)[1].point).crossProduct(position).crossProduct(position).normalisedCopy();
    float angle = std::atan2(forward.crossProduct(toward).dotProduct(up), forward.dotProduct(toward)) * kRadToDeg;
    if (std::abs(angle) <= 2.0f)
        angle = 0.0f;
    m_fTotalTurn = m_fRemainingTurn = angle;
}

void CPlane::Fly()
{
    if (!m_bFlying)
        return;
    const PlaneGroupParameters& parameters = m_Group->Parameters();
    if (parameters.planeScale > kPlaneEpsilon)
        m_Node->setScale(Ogre::Vector3(parameters.planeScale));
    const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    const float dt = (timer ? timer->delta : 0.0f) * static_cast<float>(clock.rate);
    const float step = dt >= 0.01f ? dt : 0.033f;
    const float travel = step * m_fAngularSpeed;
    const Ogre::Vector3 n = m_Node->getPosition().normalisedCopy();
    const Ogre::Vector3 f = GetHeading();
    CDispatcher::Instance().UpdateTarget(this);

    float turn = 0.0f;
    float bank = 0.0f;
    Steer(step, n, f, turn, bank);
    const Ogre::Vector3 turned = Rotated(f, turn, n);
    Ogre::Vector3 x = n.crossProduct(turned).normalisedCopy();
    const Ogre::Vector3 up = Rotated(n, travel, x);
    const Ogre::Vector3 forward = Rotated(turned, travel, x);
    Ogre::Vector3 banked = up;
    if (std::abs(bank) > kPlaneEpsilon)
    {
        banked = Rotated(up, bank, forward);
        x = banked.crossProduct(forward);
    }
    m_Node->setPosition(up * m_fRadius);
    m_Node->setOrientation(PlaneFromAxes(x, banked, forward));
    m_Node->_update(true, false);

    SetViewAlpha(GetVisibility(m_Node->getPosition()));
    UpdateTracePoints(step);
    UpdateLights();
}

void CPlane::SetViewAlpha(float alpha)
{
    Ogre::Pass* pass = FirstPass(m_Entity);
    pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
    if (pass->getNumTextureUnitStates() == 0)
        throw std::out_of_range("plane material without a texture unit: " + m_Entity->getName());
    pass->getTextureUnitState(0)->setAlphaOperation(Ogre::LBX_MODULATE, Ogre::LBS_TEXTURE, Ogre::LBS_MANUAL, 1.0f,
                                                    alpha);
}

float CPlane::GetVisibility(const Ogre::Vector3& point) const
{
    const PlaneGroupParameters& parameters = m_Group->Parameters();
    const Ogre::Vector3 e = (point - GlobeCameraPosition()).normalisedCopy();
    const Ogre::Vector3 u = point.normalisedCopy();
    return std::clamp((parameters.alphaDecreaseBase - e.dotProduct(u)) * parameters.alphaDecreaseSpeed, 0.0f, 1.0f);
}

void CPlane::Update(bool force)
{
    if (!force && GetVisibility(m_Node->getPosition()) >= 0.01f)
    {
        clock.Advance();
        m_fLastVisibleTime = static_cast<float>(clock.time);
        return;
    }
    if (CDispatcher* dispatcher = CDispatcher::getSingletonPtr())
        dispatcher->RemovePlane(this);
    m_Traces.clear();
    m_Node->setVisible(false, true);
    m_bFlying = false;
}

CPlane* CPlane::Clone()
{
    Ogre::SceneManager* manager = m_Node->getCreator();
    std::deque<std::pair<Ogre::SceneNode*, Ogre::SceneNode*>> queue; // source, copy's parent
    queue.emplace_back(m_Node, nullptr);
    Ogre::SceneNode* copyOfPlane = nullptr;
    while (!queue.empty())
    {
        auto [source, parent] = queue.front();
        queue.pop_front();
        const bool isPlane = source == m_Node;
        const std::string name = FirstFreeName(manager, isPlane ? m_Name : source->getName());
        Ogre::SceneNode* copy = nullptr;
        if (isPlane)
            copy = static_cast<Ogre::SceneNode*>(m_Node->getParent())->createChildSceneNode(name);
        else
            copy = parent->createChildSceneNode(name, source->getPosition(), source->getOrientation());
        if (!isPlane)
            copy->setScale(source->getScale());
        else
            copyOfPlane = copy;
        if (source->numAttachedObjects() > 0)
            if (auto* entity = dynamic_cast<Ogre::Entity*>(source->getAttachedObject(0)))
            {
                Ogre::Entity* copied = manager->createEntity(name, entity->getMesh());
                copied->setRenderQueueGroup(entity->getRenderQueueGroup());
                copy->attachObject(copied);
            }
        for (Ogre::Node* child : source->getChildren())
            if (auto* node = dynamic_cast<Ogre::SceneNode*>(child))
                queue.emplace_back(node, copy);
    }
    auto* plane = new CPlane(static_cast<Ogre::Entity*>(copyOfPlane->getAttachedObject(0)), m_Group);
    plane->SetLightsEnabled(m_bLightsEnabled);
    return plane;
}

void CPlane::SetFog(float start, float end, const Ogre::ColourValue& colour)
{
    std::vector<Ogre::Entity*> entities{m_Entity};
    for (Ogre::SceneNode* emitter : m_Emitters)
        for (Ogre::MovableObject* object : emitter->getAttachedObjects())
            if (auto* entity = dynamic_cast<Ogre::Entity*>(object))
                entities.push_back(entity);
    for (Ogre::Entity* entity : entities)
        ApplyPassFog(FirstPass(entity), start, end, colour);
}

CObjectPicker::Hit CPlane::Intersect(const Ogre::Ray& ray, float, float) const
{
    CObjectPicker::Hit result;
    if (!m_bFlying)
        return result;
    const Ogre::Matrix4 transform = GetWorldTransform();
    const Ogre::Matrix4 inverse = transform.inverse();
    const Ogre::Vector3 origin = inverse * ray.getOrigin();
    // The direction through the linear part alone: the difference of two far
    // points taken into local space loses most of its digits at the camera's
    // distance, and the ray then misses the plane.
    const Ogre::Vector3 direction = inverse.linear() * ray.getDirection();
    const auto [hit, distance] = Ogre::Math::intersects(Ogre::Ray(origin, direction), GetLocalBox());
    result.hit = hit;
    result.point = transform * (origin + direction * distance);
    return result;
}
}
