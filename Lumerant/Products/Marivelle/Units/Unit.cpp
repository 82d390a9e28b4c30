#include "Marivelle/Units/Unit.h"

#include "Marivelle/Units/CFishBodyModifier.h"
#include "Marivelle/Units/UnitManager.h"

#include <EngineException.h>
#include <RandomGenerators.h>
#include <TruncateToInt.h>
#include <util.h>

#include <OgreBone.h>
#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSkeletonInstance.h>
#include <OgreSkeletonManager.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace Marivelle3D
{
namespace
{
constexpr float kDegreesToRadians = 0.017453294f;
// Strengths at or below this leave a noise axis off.
constexpr float kNoticeableStrength = 1e-6f;

Ogre::Vector3 UnitRandomVector(float from, float to)
{
    const float x = RandomFloat(from, to);
    const float y = RandomFloat(from, to);
    const float z = RandomFloat(from, to);
    return Ogre::Vector3(x, y, z);
}

template <typename Manager>
void RemoveResource(Manager& manager, const std::string& name, const std::string& group)
{
    if (manager.getByName(name, group))
        manager.remove(name, group);
}
}

Unit::Unit(UnitManager* manager, Ogre::SceneNode* node, Ogre::SceneNode* rotationNode, Ogre::Entity* entity,
           const std::string& name)
    : CTuningControlListener(manager->GetTuningControl())
    , m_Manager(manager)
    , m_Node(node)
    , m_RotationNode(rotationNode)
    , m_Entity(entity)
    , m_Position(UnitRandomVector(-1.0f, 1.0f))
    , m_Heading(UnitRandomVector(-1.0f, 1.0f).normalisedCopy())
    , m_Trajectory(this, &m_Path)
    , m_Name(name)
{
    m_AnimationSpeedFactor.Jump(1.0f, 1.0f);
}

Unit::~Unit()
{
    if (!m_Entity || !m_Entity->hasSkeleton())
        return;
    // Clones share the mesh and its skeleton; the first unit to go takes them
    // out of their managers, so that the scene file can be loaded again.
    const Ogre::MeshPtr& mesh = m_Entity->getMesh();
    const std::string skeleton = mesh->getSkeletonName();
    RemoveResource(Ogre::MeshManager::getSingleton(), mesh->getName(), mesh->getGroup());
    RemoveResource(Ogre::SkeletonManager::getSingleton(), skeleton, Ogre::RGN_AUTODETECT);
    m_Entity->detachFromParent();
    m_Entity->_getManager()->destroyEntity(m_Entity);
}

void Unit::InitBones(Ogre::SceneManager* sceneManager, int cloneIndex)
{
    InitSkeleton();
    InitBodyBones(sceneManager, cloneIndex);
}

void Unit::InitSkeleton()
{
    Ogre::SkeletonInstance* skeleton = m_Entity->getSkeleton();
    if (!skeleton)
        ENGINE_EXCEPT(ENGINE_ERR_ITEM_NOT_FOUND, FormatString("Unit '%s' has no skeleton.", m_Name.c_str()),
                      "Unit::InitSkeleton");
    for (NoisyBone* part : {&m_Head01, &m_Head02, &m_LeftFin, &m_RightFin, &m_DorsalFin})
        part->bone = nullptr;
    m_Head01.bone = skeleton->getBone(m_Name + "Bone_Head01");
    m_Head02.bone = skeleton->getBone(m_Name + "Bone_Head02");
    m_LeftFin.bone = skeleton->getBone(m_Name + "Bone_LHand01");
    m_RightFin.bone = skeleton->getBone(m_Name + "Bone_RHand01");
    m_DorsalFin.bone = skeleton->getBone(m_Name + "Bone_Spin01");
    m_JawBone = skeleton->getBone(m_Name + "Bone_Jaw01");
    for (NoisyBone* part : {&m_LeftFin, &m_RightFin, &m_DorsalFin, &m_Head01, &m_Head02})
        part->rest = part->bone->getOrientation();
    m_JawRest = m_JawBone->getOrientation();

    for (Ogre::Bone* bone : skeleton->getBones())
        bone->setManuallyControlled(true);
    skeleton->getRootBones().front()->setPosition(-m_Entity->getParentNode()->getPosition());
    skeleton->setBindingPose();
}

void Unit::InitBodyBones(Ogre::SceneManager* sceneManager, int cloneIndex)
{
    Ogre::SkeletonInstance* skeleton = m_Entity->getSkeleton();
    m_BodySegments.clear();
    for (int i = 1;; ++i)
    {
        const std::string boneName = m_Name + FormatString("Bone_Body%02i", i);
        const std::string nodeName =
            cloneIndex < 0 ? boneName : m_Name + FormatString("Bone_Body%02i_%i", i, cloneIndex);
        if (!sceneManager->hasSceneNode(nodeName) || !skeleton || !skeleton->hasBone(boneName))
            return;
        m_BodySegments.emplace_back(sceneManager->getSceneNode(nodeName), skeleton->getBone(boneName));
    }
}

void Unit::Initialize(Ogre::SceneManager* sceneManager, int level)
{
    m_Level = level;
    m_SceneManager = sceneManager;

    m_BodyModifier = std::make_shared<CFishBodyModifier>();
    m_BodyModifier->SetTrajectory(&m_Trajectory);
    for (const BodySegment& segment : m_BodySegments)
        m_BodyModifier->AddSegment(segment.first, segment.second);
    m_BodyModifier->m_OrientationNode = m_RotationNode;

    // A unit without materials of its manager keeps its own.
    const std::vector<std::string>& materials = m_Manager->GetUnitMaterialNames();
    if (!materials.empty())
    {
        const int pick = RandomInt(0, static_cast<int>(materials.size()) - 1);
        m_Entity->setMaterialName(materials[static_cast<size_t>(pick)], Ogre::RGN_AUTODETECT);
    }

    const auto link = [this](const std::string& group, const std::string& key,
                             const std::function<void(const Ogre::Vector3&)>& apply) {
        AddParameterLink(Key(group + key + ".x"), Key(group + key + ".y"), Key(group + key + ".z"),
                         [apply](float x, float y, float z) { apply(Ogre::Vector3(x, y, z)); });
    };
    link(".Parts.FinDown.", "Strength", [this](const Ogre::Vector3& strength) {
        SetNoiseStrength(m_LeftFin.noise, strength);
        SetNoiseStrength(m_RightFin.noise, strength);
    });
    link(".Parts.FinDown.", "Frequency", [this](const Ogre::Vector3& frequency) {
        m_LeftFin.noise.m_Frequency = frequency;
        m_RightFin.noise.m_Frequency = frequency;
    });
    link(".Parts.FinUp.", "Strength",
         [this](const Ogre::Vector3& strength) { SetNoiseStrength(m_DorsalFin.noise, strength); });
    link(".Parts.FinUp.", "Frequency",
         [this](const Ogre::Vector3& frequency) { m_DorsalFin.noise.m_Frequency = frequency; });

    for (NoisyBone* fin : {&m_LeftFin, &m_RightFin, &m_DorsalFin})
        fin->noise.m_StartPhase = fin->noise.m_Phase = UnitRandomVector(0.0f, 10.0f);
    const Ogre::Vector3 headSeed = UnitRandomVector(0.0f, 10.0f);
    for (NoisyBone* head : {&m_Head01, &m_Head02})
        head->noise.m_StartPhase = head->noise.m_Phase = headSeed;

    const Ogre::Vector3& centre = m_Manager->GetAreaPosition();
    const Ogre::Vector3& size = m_Manager->GetAreaDimension();
    m_Position.x = RandomFloat(centre.x - size.x / 2.0f, centre.x + size.x / 2.0f);
    m_Position.y = RandomFloat(centre.y - size.y / 2.0f, centre.y + size.y / 2.0f);
}

void Unit::SetNoiseStrength(CNoiseRotationManualTime& noise, const Ogre::Vector3& strength)
{
    noise.m_Strength = strength;
    noise.m_Enabled = true;
    noise.m_EnabledX = noise.m_EnabledX || std::fabs(strength.x) > kNoticeableStrength;
    noise.m_EnabledY = noise.m_EnabledY || std::fabs(strength.y) > kNoticeableStrength;
    noise.m_EnabledZ = noise.m_EnabledZ || std::fabs(strength.z) > kNoticeableStrength;
}

Ogre::Vector3 Unit::ReadVector(const std::string& group, const std::string& key) const
{
    const float z = Read(group + key + ".z", 0.0f);
    const float y = Read(group + key + ".y", 0.0f);
    const float x = Read(group + key + ".x", 0.0f);
    return Ogre::Vector3(x, y, z);
}

void Unit::LoadParameters(int /*option*/)
{
    ReadSpeeds();
    m_PlaneNoiseFrequency = Read(".PlaneNoise.Freq", 1.0f);
    m_PlaneNoiseScale = Read(".PlaneNoise.Scale", 1.0f);
    m_PlaneNoiseStrength.z = Read(".PlaneNoise.StrZ", 100.0f);
    m_PlaneNoiseStrength.y = Read(".PlaneNoise.StrY", 0.0f);
    m_PlaneNoiseStrength.x = Read(".PlaneNoise.StrX", 0.0f);

    const float scaleMax = Read(".Parameters.ScaleMax", 2.0f);
    const float scaleMin = Read(".Parameters.ScaleMin", 1.0f);
    m_Scale = RandomFloat(scaleMin, scaleMax);
    if (m_BodyModifier)
        m_BodyModifier->m_Scale = m_Scale;
    m_NumPrevDirectionPoints = std::max(1, TruncateToInt(Read(".Parameters.NumPrevDirectionPoints", 30.0f)));
    ReadAnimation();

    m_CollisionOnLevelFactor = Read(".Boids.SetToAll.CollisionOnLevelFactor", 0.5f);
    m_CollisionOnLevelCheckRadius = Read(".Boids.SetToAll.CollisionOnLevelCheckRadius", 100.0f);
    m_SpeedFactorMax = Read(".Boids.SpeedFactor.DolphinSpeedFactorMax", 1.5f);
    m_SpeedFactorMin = Read(".Boids.SpeedFactor.DolphinSpeedFactorMin", 0.5f);
    ReadHead();
    ReadMouth();
    m_ForceZeroPosition = Read(".Debug.ForceZeroPosition", 0.0f) > 0.5f;
}

void Unit::ReadSpeeds()
{
    m_Speed = Read(".Speeds.NormalSpeed", 30.0f);
    m_SpeedPhases.acceleration = Read(".Speeds.m_Acceleration", 10.0f);
    m_SpeedPhases.accelerationTimeMax = Read(".Speeds.m_AccelerationTimeMax", 4.0f);
    m_SpeedPhases.accelerationTimeMin = Read(".Speeds.m_AccelerationTimeMin", 2.0f);
    m_SpeedPhases.deceleration = Read(".Speeds.m_Deceleration", 2.0f);
    m_SpeedPhases.decelerationTimeMax = Read(".Speeds.m_DecelerationTimeMax", 20.0f);
    m_SpeedPhases.decelerationTimeMin = Read(".Speeds.m_DecelerationTimeMin", 10.0f);
    m_SpeedPhases.maxSpeed = Read(".Speeds.m_MaxSpeed", 60.0f);
    m_SpeedPhases.minSpeed = Read(".Speeds.m_MinSpeed", 10.0f);
    m_SpeedPhases.DrawStartingPhase();
}

void Unit::ReadAnimation()
{
    m_AnimationSpeed = Read(".Parameters.Anim.AnimationSpeed", 0.1f);
    m_PositionFactor = Read(".Parameters.Anim.PositionFactor", 0.1f);
    m_SinFactor = Read(".Parameters.Anim.SinFactor", 0.015f);
    m_Attenuation = Read(".Parameters.Anim.Attenuation", 1.0f);
    const float maxAngle = Read(".Parameters.Anim.MaxAngle", 180.0f);
    if (m_BodyModifier)
    {
        m_BodyModifier->m_AnimationSpeed = m_AnimationSpeed;
        m_BodyModifier->m_PositionFactor = m_PositionFactor;
        m_BodyModifier->m_SinFactor = m_SinFactor;
        m_BodyModifier->m_Attenuation = m_Attenuation;
        m_BodyModifier->m_MaxAngle = maxAngle * kDegreesToRadians;
    }
    m_AnimationSpeedAccelFactor = Read(".Parameters.Anim.AnimationSpeedAccelFactor", 3.0f);
    m_AnimationSpeedFactor.Jump(1.0f, Read(".Parameters.Anim.AnimationSpeedChangeTime", 1.0f));
}

void Unit::ReadHead()
{
    m_Head01Strength = ReadVector(".Parts.Head01.", "Strength");
    m_Head01.noise.m_Frequency = ReadVector(".Parts.Head01.", "Frequency");
    m_Head02Strength = ReadVector(".Parts.Head02.", "Strength");
    m_Head02.noise.m_Frequency = ReadVector(".Parts.Head02.", "Frequency");
    m_HeadNoiseSpeedFactor = Read(".Parts.HeadNoiseSpeedFactor", 0.3f);
    SetNoiseStrength(m_Head01.noise, m_Head01Strength);
    SetNoiseStrength(m_Head02.noise, m_Head02Strength);
}

void Unit::ReadMouth()
{
    m_OpenMouthTimeMin = Read(".Parts.Mouth.OpenMouthTimeMin", 1.0f);
    m_OpenMouthTimeMax = Read(".Parts.Mouth.OpenMouthTimeMax", 2.0f);
    m_OpenMouthTimeLeft = 0.0f;
    m_ClosedMouthTimeMin = Read(".Parts.Mouth.ClosedMouthTimeMin", 10.0f);
    m_ClosedMouthTimeMax = Read(".Parts.Mouth.ClosedMouthTimeMax", 60.0f);
    m_ClosedMouthTimeLeft = RandomFloat(m_ClosedMouthTimeMin, m_ClosedMouthTimeMax);
    m_JawMaxAngle = Read(".Parts.Mouth.JawMaxAngle", 15.0f);
    m_JawMinAngle = Read(".Parts.Mouth.JawMinAngle", 5.0f);
    m_Jaw.MaxSpeed = Read(".Parts.Mouth.MaxAngleSpeed", 15.0f);
    const float acceleration = Read(".Parts.Mouth.AngleAcceleration", 15.0f);
    if (acceleration > 0.0f)
        m_Jaw.Acceleration = acceleration;
    const float deceleration = Read(".Parts.Mouth.AngleDeceleration", 15.0f);
    if (deceleration > 0.0f)
        m_Jaw.Deceleration = deceleration;
    m_Jaw.Stop();
}
}
