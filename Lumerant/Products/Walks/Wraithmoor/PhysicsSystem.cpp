#include "Walks/Wraithmoor/PhysicsSystem.h"

#include <CGlobalTimer.h>
#include <EngineLog.h>
#include <SceneGraphUtil.h>

#include <OgreEntity.h>
#include <OgreMatrix3.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Wraithmoor3D
{
namespace
{
constexpr int kContactsPerPair = 4;
constexpr dReal kGravity = -980.0;
// The most steps one frame takes besides its closing one: the time beyond
// them is dropped, so that the chains slow down instead of the frame.
constexpr int kMostStepsPerFrame = 100;

// ODE keeps process-wide state: it is set up once and closed when the process ends.
void InitOdeOnce()
{
    struct OdeLibrary
    {
        OdeLibrary() { dInitODE(); }
        ~OdeLibrary() { dCloseODE(); }
    };
    static OdeLibrary library;
}

Ogre::Matrix4 FullTransform(Ogre::SceneNode* node)
{
    return Ogre::Matrix4(node->_getFullTransform());
}

// The size of the entity's local box in mesh units: 0 for a null box, +inf for an infinite one.
Ogre::Vector3 EntitySize(Ogre::Entity* entity)
{
    const Ogre::AxisAlignedBox& box = entity->getBoundingBox();
    if (box.isNull())
        return Ogre::Vector3::ZERO;
    if (box.isInfinite())
        return Ogre::Vector3(std::numeric_limits<float>::infinity());
    return box.getSize();
}

// Whether a mass can be simulated: positive and finite, its inertia too.
// The inertia of a box or sphere is diagonal.
bool IsSimulable(const dMass& mass)
{
    const auto positive = [](dReal value) { return std::isfinite(value) && value > 0; };
    return positive(mass.mass) && positive(mass.I[0]) && positive(mass.I[5]) && positive(mass.I[10]);
}

void SetBodyTransform(dBodyID body, const Ogre::Vector3& position, const Ogre::Quaternion& orientation)
{
    const dQuaternion q = {orientation.w, orientation.x, orientation.y, orientation.z};
    dBodySetQuaternion(body, q);
    dBodySetPosition(body, position.x, position.y, position.z);
}

// Moves a pinned body to a transform, its fixed joint let go and set again there.
void PinBody(const PhysicsSystem::TPhysicAnchor& anchor, const Ogre::Matrix4& transform)
{
    const Ogre::Matrix3 axes = transform.linear();
    // The rotation part without the node's scale.
    Ogre::Matrix3 rotation;
    Ogre::Vector3 scale;
    Ogre::Vector3 shear;
    axes.QDUDecomposition(rotation, scale, shear);
    dJointAttach(anchor.fixedJoint, nullptr, nullptr);
    SetBodyTransform(anchor.body, transform.getTrans(), Ogre::Quaternion(rotation));
    dJointAttach(anchor.fixedJoint, nullptr, anchor.body);
    dJointSetFixed(anchor.fixedJoint);
}

dJointID CreateJointOfType(dWorldID world, TPhysicJointType type)
{
    switch (type)
    {
    case jtBall:
        return dJointCreateBall(world, nullptr);
    case jtSlider:
        return dJointCreateSlider(world, nullptr);
    case jtHinge:
        return dJointCreateHinge(world, nullptr);
    case jtUniversal:
        return dJointCreateUniversal(world, nullptr);
    default:
        return nullptr;
    }
}
}

PhysicsSystem::PhysicsSystem() = default;

PhysicsSystem::~PhysicsSystem()
{
    if (!m_collision.world)
        return;
    dJointGroupDestroy(m_collision.contactGroup);
    // The space destroys its geoms; the world its bodies and the joints outside groups.
    dSpaceDestroy(m_collision.space);
    dWorldDestroy(m_collision.world);
}

void PhysicsSystem::AddToTuning(TuningControl* tuning)
{
    SetTuningControl(tuning);
    const auto store = [this](float& member) { return [&member](float value) { member = value; }; };
    AddParameterLink("Physics.Wind.Strength.x", store(m_windStrengthX));
    AddParameterLink("Physics.Wind.Strength.y", store(m_windStrengthY));
    AddParameterLink("Physics.Wind.Strength.z", store(m_windStrengthZ));
    AddParameterLink("Physics.Wind.Frequency", store(m_windFrequency));
    AddParameterLink("Physics.Wind.Scale", store(m_windScale));
    AddParameterLink("Physics.Wind.ApplyPoint.Strength", store(m_windApplyPointStrength));
    AddParameterLink("Physics.Wind.ApplyPoint.Frequency", store(m_windApplyPointFrequency));
    AddParameterLink("Physics.DeltaTime", store(m_deltaTime));
    AddParameterLink("Physics.Speed", store(m_speed));
    const auto applyDamping = [this]() {
        for (const TPhysicBody& body : m_bodies)
            dBodySetDamping(body.body, m_dampingLinear, m_dampingAngular);
    };
    AddParameterLink("Physics.DampingLinear", [this, applyDamping](float value) {
        m_dampingLinear = value;
        applyDamping();
    });
    AddParameterLink("Physics.DampingAngular", [this, applyDamping](float value) {
        m_dampingAngular = value;
        applyDamping();
    });
}

void PhysicsSystem::Init(Ogre::SceneManager* sceneManager)
{
    InitOdeOnce();
    m_collision.world = dWorldCreate();
    m_collision.space = dSimpleSpaceCreate(nullptr);
    m_collision.contactGroup = dJointGroupCreate(0);
    dWorldSetGravity(m_collision.world, 0, 0, kGravity);
    Ogre::SceneNode* root = sceneManager->getRootSceneNode();
    for (const TChain& chain : BuildChainTable(sceneManager))
        BuildChain(chain, root);
}

std::vector<PhysicsSystem::TChain> PhysicsSystem::BuildChainTable(Ogre::SceneManager* sceneManager) const
{
    std::vector<TChain> chains;
    for (Ogre::SceneNode* node : FindSceneNodes(".*physic.*", nullptr, sceneManager))
    {
        const TPhysicObjectInfo info(node);
        if (info.physicIndex <= 0)
            continue;
        if (info.chainIndex <= 0)
        {
            // A part without its place in a chain cannot be joined to anything.
            LogEngineMessage("Physic: " + node->getName() + " has no chain number; skipped.");
            continue;
        }
        info.Log();
        if (chains.size() < static_cast<size_t>(info.physicIndex))
            chains.resize(info.physicIndex);
        TChain& chain = chains[info.physicIndex - 1];
        if (chain.size() < static_cast<size_t>(info.chainIndex))
            chain.resize(info.chainIndex);
        chain[info.chainIndex - 1] = info;
    }
    return chains;
}

void PhysicsSystem::BuildChain(const TChain& chain, Ogre::SceneNode* root)
{
    dBodyID previous = nullptr;
    const TPhysicObjectInfo* pendingJoint = nullptr;
    for (size_t index = 0; index < chain.size(); ++index)
    {
        const TPhysicObjectInfo& info = chain[index];
        const Ogre::Vector3 size = info.entity ? EntitySize(info.entity) : Ogre::Vector3::ZERO;
        const bool solid = (info.objectType == otBox || info.objectType == otSphere) && info.entity;
        if (info.objectType == otCompose)
            LogEngineMessage("ERROR: otCompose not implemented.");
        else if (info.objectType == otJoint)
            pendingJoint = &info;
        if (!solid)
            continue;
        dMass mass;
        dMassSetZero(&mass);
        if (info.objectType == otSphere)
            dMassSetSphereTotal(&mass, 1.0, size.x * 0.5f);
        else
            dMassSetBoxTotal(&mass, info.mass, size.x, size.y, size.z);
        // An empty or unbounded box weighs nothing or without end: its body
        // would turn every position of the world into no number.
        if (!IsSimulable(mass))
        {
            LogEngineMessage("Physic: " + info.node->getName() + " has no finite size and mass; skipped.");
            continue;
        }
        const dGeomID geom = info.objectType == otSphere ? dCreateSphere(m_collision.space, size.x * 0.5f)
                                                         : dCreateBox(m_collision.space, size.x, size.y, size.z);

        dBodyID body = dBodyCreate(m_collision.world);
        dGeomSetBody(geom, body);
        const Ogre::Vector3 position = info.node->_getDerivedPosition();
        const Ogre::Quaternion orientation = info.node->_getDerivedOrientation();
        const Ogre::Vector3 scale = info.node->_getDerivedScale();
        SetBodyTransform(body, position, orientation);
        dBodySetMass(body, &mass);
        if (pendingJoint)
        {
            CreateJoint(*pendingJoint, body, previous);
            pendingJoint = nullptr;
        }
        previous = body;
        dBodySetDamping(body, m_dampingLinear, m_dampingAngular);

        if (info.chainIndex == 1)
        {
            TPhysicAnchor anchor;
            anchor.node = info.node;
            anchor.body = body;
            anchor.fixedJoint = dJointCreateFixed(m_collision.world, nullptr);
            dJointAttach(anchor.fixedJoint, nullptr, body);
            dJointSetFixed(anchor.fixedJoint);
            anchor.previousTransform = FullTransform(info.node);
            anchor.currentTransform = anchor.previousTransform;
            m_anchors.push_back(anchor);
        }
        else
        {
            // Under the root at its world place, so that it stays where it was seen.
            if (info.node->getParent())
                info.node->getParent()->removeChild(info.node);
            root->addChild(info.node);
            info.node->setPosition(position);
            info.node->setOrientation(orientation);
            info.node->setScale(scale);
            m_bodies.push_back({body, info.node, scale});
        }
        if (info.hide && info.entity)
            info.entity->setVisible(false);
    }
    // A chain that ends in a joint hangs its last body from the static world.
    if (pendingJoint && previous)
        CreateJoint(*pendingJoint, nullptr, previous);
}

void PhysicsSystem::CreateJoint(const TPhysicObjectInfo& info, dBodyID body, dBodyID previous)
{
    dJointID joint = CreateJointOfType(m_collision.world, info.jointType);
    if (!joint)
    {
        LogEngineMessage("Physic: " + (info.node ? info.node->getName() : std::string()) +
                         ": no joint is made for this kind.");
        return;
    }
    dJointAttach(joint, body, previous);
    SetupJoint(joint, info);
    m_joints.push_back(joint);
}

void PhysicsSystem::Update()
{
    for (TPhysicAnchor& anchor : m_anchors)
        anchor.currentTransform = FullTransform(anchor.node);
    const float frameStep = m_timeFactor * CGlobalTimer::getSingleton().delta;
    const float stepCost = m_deltaTime / m_speed;
    // A step of no length, or one that costs no real time, would never catch up.
    if (!m_collision.world || !(m_deltaTime > 0.0f) || !(m_speed > 0.0f) || !std::isfinite(stepCost) ||
        !(stepCost > 0.0f))
        return;
    m_accumulator += frameStep;
    if (frameStep <= 0.001f)
        return;
    float share = 1.0f;
    int steps = 0;
    for (; m_accumulator >= 0.0f && steps < kMostStepsPerFrame; ++steps)
    {
        share = std::clamp(m_accumulator / frameStep, 0.0f, 1.0f);
        PlaceAnchors(share);
        Step();
        m_accumulator -= stepCost;
    }
    if (m_accumulator >= 0.0f)
        m_accumulator = std::fmod(m_accumulator, stepCost) - stepCost;
    const bool stepped = steps > 0;
    const float current = 1.0f - share;
    if (stepped && current > 0.0f && current < 1.0f)
    {
        for (TPhysicAnchor& anchor : m_anchors)
        {
            PinBody(anchor, anchor.currentTransform);
            anchor.previousTransform = anchor.currentTransform;
        }
        Step();
    }
    for (const TPhysicBody& part : m_bodies)
    {
        const dReal* position = dBodyGetPosition(part.body);
        const dReal* orientation = dBodyGetQuaternion(part.body);
        part.node->setPosition(static_cast<float>(position[0]), static_cast<float>(position[1]),
                               static_cast<float>(position[2]));
        part.node->setOrientation(static_cast<float>(orientation[0]), static_cast<float>(orientation[1]),
                                  static_cast<float>(orientation[2]), static_cast<float>(orientation[3]));
        part.node->setScale(part.scale);
    }
}

void PhysicsSystem::PlaceAnchors(float share)
{
    const float current = 1.0f - share;
    for (const TPhysicAnchor& anchor : m_anchors)
    {
        Ogre::Matrix4 blend;
        for (size_t row = 0; row < 4; ++row)
            for (size_t column = 0; column < 4; ++column)
                blend[row][column] =
                    share * anchor.previousTransform[row][column] + current * anchor.currentTransform[row][column];
        PinBody(anchor, blend);
    }
}

void PhysicsSystem::Step()
{
    dSpaceCollide(m_collision.space, &m_collision, &NearCallback);
    dWorldStep(m_collision.world, m_deltaTime);
    dJointGroupEmpty(m_collision.contactGroup);
    ++m_stepCount;
}

void NearCallback(void* data, dGeomID o1, dGeomID o2)
{
    const auto* world = static_cast<const PhysicsSystem::TCollisionWorld*>(data);
    dBodyID b1 = dGeomGetBody(o1);
    dBodyID b2 = dGeomGetBody(o2);
    if (b1 && b2 && dAreConnectedExcluding(b1, b2, dJointTypeContact))
        return;
    dContact contacts[kContactsPerPair] = {};
    for (dContact& contact : contacts)
    {
        contact.surface.mode = dContactBounce | dContactSoftCFM;
        contact.surface.mu = 1.0;
        contact.surface.mu2 = 1.0;
        contact.surface.bounce = 0.1;
        contact.surface.bounce_vel = 0.1;
        contact.surface.soft_cfm = 0.01;
    }
    const int count = dCollide(o1, o2, kContactsPerPair, &contacts[0].geom, sizeof(dContact));
    for (int index = 0; index < count; ++index)
    {
        dJointID joint = dJointCreateContact(world->world, world->contactGroup, &contacts[index]);
        dJointAttach(joint, b1, b2);
    }
}

void SetupJoint(dJointID joint, const TPhysicObjectInfo& info)
{
    const Ogre::Vector3 p = info.node->_getDerivedPosition();
    Ogre::Matrix3 axes;
    info.node->_getDerivedOrientation().ToRotationMatrix(axes);
    const Ogre::Vector3 x = axes.GetColumn(0);
    const Ogre::Vector3 y = axes.GetColumn(1);
    const Ogre::Vector3 z = axes.GetColumn(2);
    switch (dJointGetType(joint))
    {
    case dJointTypeBall:
        dJointSetBallAnchor(joint, p.x, p.y, p.z);
        break;
    case dJointTypeSlider:
        dJointSetSliderAxis(joint, z.x, z.y, z.z);
        break;
    case dJointTypeHinge:
        dJointSetHingeAnchor(joint, p.x, p.y, p.z);
        dJointSetHingeAxis(joint, x.x, x.y, x.z);
        break;
    case dJointTypeUniversal:
        dJointSetUniversalAnchor(joint, p.x, p.y, p.z);
        dJointSetUniversalAxis1(joint, x.x, x.y, x.z);
        dJointSetUniversalAxis2(joint, y.x, y.y, y.z);
        break;
    default:
        break;
    }
}
}
