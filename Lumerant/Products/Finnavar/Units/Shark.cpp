#include "Finnavar/Units/Shark.h"

#include "Marivelle/Boids/BoidArea.h"
#include "Marivelle/Units/CFishBodyModifier.h"
#include "Marivelle/Units/UnitManager.h"

#include <RandomGenerators.h>
#include <util.h>

#include <OgreBone.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMath.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSkeletonInstance.h>
#include <OgreSubEntity.h>
#include <OgreTagPoint.h>

#include <algorithm>
#include <cmath>

namespace Finnavar3D
{
namespace
{
constexpr float kSharkDegreesToRadians = 0.017453292f;
// The bend limit's conversion, as the open-sea units convert their angles.
constexpr float kBendDegreesToRadians = 0.017453294f;
const char* const kEyeKey = "Finnavars.Parts.EyeRotation.";
const char* const kBodyPointBones[] = {"Bone_UTale01", "Bone_Body03", "Bone_Body01", "Bone_Head02"};
const char* const kTailBones[] = {"Bone_UTale01", "Bone_UTale02", "Bone_UTale03"};

std::string CloneSuffix(int cloneIndex)
{
    return cloneIndex < 0 ? std::string() : FormatString("_%i", cloneIndex);
}

// Replaces a value's limits; the motion it had planned goes.
void SetLimits(CAcceleratedValue& value, float speed, float acceleration, float deceleration)
{
    value.MaxSpeed = speed;
    if (acceleration > 0.0f)
        value.Acceleration = acceleration;
    if (deceleration > 0.0f)
        value.Deceleration = deceleration;
    value.Stop();
}

// Shut: value and target 0, nothing planned.
void Shut(CAcceleratedValue& value)
{
    value.Value = 0.0f;
    value.Stop();
}

float Ratio(float part, float whole)
{
    return whole == 0.0f ? 1.0f : part / whole;
}
}

Shark::Shark(Marivelle3D::UnitManager* manager, Ogre::SceneNode* node, Ogre::SceneNode* rotationNode,
             Ogre::Entity* entity, const std::string& name)
    : Unit(manager, node, rotationNode, entity, name)
{
    m_TuningPrefix = "Marivelles";
}

Shark::~Shark()
{
    if (m_LeftEyeTag && m_RightEyeTag)
    {
        m_Entity->detachObjectFromBone(m_LeftEye);
        m_Entity->detachObjectFromBone(m_RightEye);
        m_LeftEyeNode->attachObject(m_LeftEye);
        m_RightEyeNode->attachObject(m_RightEye);
    }
}

Ogre::Bone* Shark::NamedBone(const std::string& bone) const
{
    return m_Entity->getSkeleton()->getBone(m_Name + bone);
}

void Shark::InitSkeleton()
{
    Unit::InitSkeleton();
    // The second head bone is the upper jaw: the mouth moves it, the head's
    // noise does not.
    m_UpperJawBone = m_Head02.bone;
    m_UpperJawRest = m_Head02.rest;
    m_Head02.bone = nullptr;
}

void Shark::InitBones(Ogre::SceneManager* sceneManager, int cloneIndex)
{
    InitSkeleton();
    InitRemoraPoints(sceneManager, cloneIndex);
    InitBodyBones(sceneManager, cloneIndex);
    InitRemoraPointBones(cloneIndex);
    m_BodyPoints.clear();
    for (const char* bone : kBodyPointBones)
        m_BodyPoints.push_back({NamedBone(bone), 0.0f, 0.0f, Ogre::Vector3::ZERO});
    InitEyeRotation(sceneManager, cloneIndex);
    InitTail();
}

void Shark::InitRemoraPoints(Ogre::SceneManager* sceneManager, int cloneIndex)
{
    m_RemoraPoints.clear();
    for (int n = 1;; ++n)
    {
        const std::string name = m_Name + FormatString("_FinnavaruckerPoint%02i", n) + CloneSuffix(cloneIndex);
        if (!sceneManager->hasSceneNode(name))
            return;
        m_RemoraPoints.push_back(sceneManager->getSceneNode(name));
    }
}

void Shark::InitRemoraPointBones(int cloneIndex)
{
    m_RemoraPointBones.clear();
    std::vector<Ogre::Bone*> chain = {m_UpperJawBone, m_Head01.bone};
    for (const BodySegment& segment : m_BodySegments)
        chain.push_back(static_cast<Ogre::Bone*>(segment.second));
    if (chain.size() < 3)
        return;
    const size_t suffixLength = CloneSuffix(cloneIndex).size();
    for (Ogre::SceneNode* point : m_RemoraPoints)
    {
        Ogre::SceneNode* parent = point->getParentSceneNode();
        std::string boneName = parent->getName();
        boneName.resize(boneName.size() - std::min(suffixLength, boneName.size()));
        Ogre::Bone* bone = m_Entity->getSkeleton()->getBone(boneName);
        const auto found = std::find(chain.begin() + 1, chain.end() - 1, bone);
        if (found == chain.end() - 1)
            continue;
        m_RemoraPointBones.push_back(
            {bone, *(found + 1), *(found - 1), point->_getDerivedPosition() - parent->_getDerivedPosition()});
    }
}

void Shark::InitTail()
{
    m_TailBones.clear();
    for (const char* name : kTailBones)
    {
        Ogre::Bone* bone = NamedBone(name);
        m_TailBones.push_back({bone, bone->getOrientation()});
    }
    Ogre::Bone* lower = NamedBone("Bone_DTale01");
    m_LowerTail = {lower, lower->getOrientation()};
}

void Shark::InitEyeRotation(Ogre::SceneManager* sceneManager, int cloneIndex)
{
    const std::string suffix = cloneIndex < 0 ? std::string() : FormatString("_%d", cloneIndex);
    const std::string left = m_Name + "EyeLeft01" + suffix;
    const std::string right = m_Name + "EyeRight01" + suffix;
    if (!sceneManager->hasSceneNode(left) || !sceneManager->hasSceneNode(right))
        return;
    m_LeftEyeNode = sceneManager->getSceneNode(left);
    m_RightEyeNode = sceneManager->getSceneNode(right);
    m_LeftEyeNode->detachAllObjects();
    m_RightEyeNode->detachAllObjects();
    m_LeftEye = sceneManager->getEntity(left);
    m_RightEye = sceneManager->getEntity(right);
    const std::string head = m_Name + "Bone_Head02";
    m_LeftEyeTag = m_Entity->attachObjectToBone(head, m_LeftEye, m_LeftEyeNode->getOrientation(),
                                                m_LeftEyeNode->getPosition());
    m_RightEyeTag = m_Entity->attachObjectToBone(head, m_RightEye, m_RightEyeNode->getOrientation(),
                                                 m_RightEyeNode->getPosition());

    m_LeftEyeRotator = std::make_unique<EyeRotator>();
    m_RightEyeRotator = std::make_unique<EyeRotator>();
    m_LeftEyeRotator->base = m_LeftEyeNode->getOrientation();
    m_RightEyeRotator->base = m_RightEyeNode->getOrientation();

    const std::string key = kEyeKey;
    GetParameter(key + "Time.To", 0.2f);
    GetParameter(key + "Time.From", 0.7f);
    GetParameter(key + "AngleLim.y", 0.33f);
    GetParameter(key + "AngleLim.x", 0.1f);
    GetParameter(key + "AngleLim.z", 0.0f);
    AddParameterLink(key + "AngleLim.x", key + "AngleLim.y", key + "AngleLim.z", key + "Time.From", key + "Time.To",
                     [this](float x, float y, float z, float from, float to) {
                         for (EyeRotator* eye : {m_LeftEyeRotator.get(), m_RightEyeRotator.get()})
                         {
                             eye->limitX = x;
                             eye->limitY = y;
                             eye->limitZ = z;
                             eye->from = from;
                             eye->to = to;
                         }
                     });

    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    const std::string base = materials.getByName("Shark 01", "OgreAutodetect")
                                 ? std::string("Shark 01")
                                 : m_LeftEye->getSubEntity(0)->getMaterialName();
    const std::string eyeMaterial = base + "eye_shader";
    m_Manager->InitUnitMaterial(base, eyeMaterial, "DolphinEye", true);
    m_LeftEye->setMaterialName(eyeMaterial, Ogre::RGN_AUTODETECT);
    m_RightEye->setMaterialName(eyeMaterial, Ogre::RGN_AUTODETECT);
}

void Shark::LoadParameters(int option)
{
    Unit::LoadParameters(option);
    LoadCatchParameters();
    m_UpperJawMaxAngle = Read(".Parts.Mouth.UpperJawMaxAngle", 15.0f);
    m_UpperJawMinAngle = Read(".Parts.Mouth.UpperJawMinAngle", 15.0f);
    if (m_BodyModifier)
        m_BodyModifier->m_BendAnimationMaxAngle =
            Read(".Parameters.Anim.BendAnimationMaxAngle", 30.0f) * kBendDegreesToRadians;
    for (BodyPoint& point : m_BodyPoints)
    {
        const std::string bone = point.bone->getName().substr(m_Name.size());
        point.obstacleRadius = Read(".BoneObstacles." + bone, 10.0f) * m_Scale;
        point.areaRadius = Read(".BoneArea." + bone, 35.0f) * m_Scale;
    }

    const float speed = Read(".CatchFish.MaxAngleSpeed", 80.0f);
    const float acceleration = Read(".CatchFish.AngleAcceleration", 80.0f);
    const float deceleration = Read(".CatchFish.AngleDeceleration", 80.0f);
    for (CAcceleratedValue* jaw : {&m_UpperJaw, &m_AttackJaw, &m_AttackJaw2})
        Shut(*jaw);
    SetLimits(m_AttackJaw, speed, acceleration, deceleration);
    const float second = Ratio(m_AttackJaw2MaxAngle, m_AttackJawMaxAngle);
    SetLimits(m_AttackJaw2, speed * second, acceleration * second, deceleration * second);
    // The upper jaw reaches its target when the lower one does.
    const float upper = Ratio(m_UpperJawMaxAngle, m_JawMaxAngle);
    SetLimits(m_UpperJaw, Read(".Parts.Mouth.MaxAngleSpeed", 15.0f) * upper,
              Read(".Parts.Mouth.AngleAcceleration", 15.0f) * upper,
              Read(".Parts.Mouth.AngleDeceleration", 15.0f) * upper);
}

void Shark::LoadCatchParameters()
{
    const struct
    {
        const char* key;
        float defaultValue;
        float Shark::*field;
    } values[] = {
        {"CatchBoidDistToArea", 100.0f, &Shark::m_CatchBoidDistToArea},
        {"CatchBoidCorrectionFactor", 2.0f, &Shark::m_CatchBoidCorrectionFactor},
        {"CatchBoidConeAngle", 30.0f, &Shark::m_CatchBoidConeAngle},
        {"CatchBoidTimeMax", 3.0f, &Shark::m_CatchBoidTimeMax},
        {"CatchBoidTimeMin", 2.0f, &Shark::m_CatchBoidTimeMin},
        {"TimeToNextBoidCatchMax", 25.0f, &Shark::m_TimeToNextBoidCatchMax},
        {"TimeToNextBoidCatchMin", 15.0f, &Shark::m_TimeToNextBoidCatchMin},
        {"AttackJawMaxAngle", 20.0f, &Shark::m_AttackJawMaxAngle},
        {"AttackJawMinAngle", 18.0f, &Shark::m_AttackJawMinAngle},
        {"AttackJaw2MaxAngle", 20.0f, &Shark::m_AttackJaw2MaxAngle},
        {"AttackJaw2MinAngle", 18.0f, &Shark::m_AttackJaw2MinAngle},
    };
    for (const auto& value : values)
        this->*value.field = Read(std::string(".CatchFish.") + value.key, value.defaultValue);
}

void Shark::Update(float dt, float animTime, Ogre::Camera* camera)
{
    Unit::Update(dt, animTime, camera);
    const float scaled = dt * (m_SpeedFactorMin + (m_SpeedFactorMax - m_SpeedFactorMin) * m_SpeedPhases.Ratio(m_Speed));
    m_Corrections["CatchBoidCorrection"] = UpdateCatch(scaled);
    UpdateBodyPoints();
    if (animTime == 0.0f)
        return;
    UpdateTail();
    if (camera)
    {
        // Seen or not is asked once a frame, so the whole frame counts, not
        // only its last step.
        if (camera->isVisible(m_Entity->getWorldBoundingBox(true)))
            m_OutOfViewTime = 0.0f;
        else
            m_OutOfViewTime += animTime;
    }
}

Ogre::Vector3 Shark::UpdateCatch(float dt)
{
    m_TimeToNextCatch -= dt;
    if (m_TimeToNextCatch > 0.0f)
        return Ogre::Vector3::ZERO;
    if (!m_TargetSchool)
    {
        for (Marivelle3D::BoidArea* school : m_Schools)
        {
            const Ogre::Vector3 toGoal = school->goal - m_Position;
            if (toGoal.length() >= m_CatchBoidDistToArea)
                continue;
            const float cosine = m_Heading.dotProduct(toGoal) /
                                 std::max(std::sqrt(m_Heading.squaredLength() * toGoal.squaredLength()), 1e-6f);
            if (std::acos(std::clamp(cosine, -1.0f, 1.0f)) < m_CatchBoidConeAngle * kSharkDegreesToRadians)
            {
                m_TargetSchool = school;
                break;
            }
        }
        if (!m_TargetSchool)
            return Ogre::Vector3::ZERO;
        m_CatchTimeLeft = m_CatchBoidTimeMin + Ogre::Math::UnitRandom() * (m_CatchBoidTimeMax - m_CatchBoidTimeMin);
        m_SpeedPhases.decelerationTimeLeft = 0.0f;
        m_ClosedMouthTimeLeft = 0.0f;
        m_SpeedPhases.accelerationTimeLeft = m_CatchTimeLeft;
        m_OpenMouthTimeLeft = m_CatchTimeLeft;
        m_AttackJaw.SetTarget(RandomFloat(m_AttackJawMinAngle, m_AttackJawMaxAngle));
        m_AttackJaw2.SetTarget(RandomFloat(m_AttackJaw2MinAngle, m_AttackJaw2MaxAngle));
    }
    if (m_CatchTimeLeft > 0.0f)
    {
        m_CatchTimeLeft -= dt;
        const Ogre::Vector3 correction =
            (m_TargetSchool->goal - m_Position).normalisedCopy() * (dt * m_CatchBoidCorrectionFactor);
        m_Heading = (m_Heading + correction).normalisedCopy();
        return correction;
    }
    m_TargetSchool = nullptr;
    m_TimeToNextCatch = m_TimeToNextBoidCatchMin +
                        Ogre::Math::UnitRandom() * (m_TimeToNextBoidCatchMax - m_TimeToNextBoidCatchMin);
    m_AttackJaw.SetTarget(0.0f);
    m_AttackJaw2.SetTarget(0.0f);
    m_OpenMouthTimeLeft = 0.0f;
    m_ClosedMouthTimeLeft = RandomFloat(m_ClosedMouthTimeMin, m_ClosedMouthTimeMax);
    return Ogre::Vector3::ZERO;
}

void Shark::UpdateMouth(float dt)
{
    for (CAcceleratedValue* jaw : {&m_Jaw, &m_UpperJaw, &m_AttackJaw, &m_AttackJaw2})
        jaw->Update(dt);
    CountMouthTimes(dt);
    if (m_JawBone)
    {
        m_JawBone->setOrientation(m_JawRest);
        m_JawBone->pitch(Ogre::Radian(std::max(m_Jaw.Value, m_AttackJaw.Value) * kSharkDegreesToRadians));
    }
    if (m_UpperJawBone)
    {
        m_UpperJawBone->setOrientation(m_UpperJawRest);
        m_UpperJawBone->pitch(Ogre::Radian(-std::max(m_UpperJaw.Value, m_AttackJaw2.Value) * kSharkDegreesToRadians));
    }
}

void Shark::SetMouthOpen(bool open)
{
    Unit::SetMouthOpen(open);
    m_UpperJaw.SetTarget(open ? RandomFloat(m_UpperJawMinAngle, m_UpperJawMaxAngle) : 0.0f);
}

void Shark::Animate(float animTime)
{
    Unit::Animate(animTime);
    if (!m_LeftEyeNode || !m_RightEyeNode)
        return;
    m_LeftEyeRotator->Apply(m_LeftEyeTag);
    m_RightEyeRotator->Apply(m_RightEyeTag);
}

Ogre::Vector3 Shark::BoneInWorld(const Ogre::Bone* bone) const
{
    Ogre::SceneNode* parent = m_Entity->getParentSceneNode();
    if (!parent)
        return bone->_getDerivedPosition();
    // The mesh's node is not told when the nodes above it move; until the
    // scene is drawn it would answer the last frame's place.
    parent->_update(false, true);
    return parent->_getFullTransform() * bone->_getDerivedPosition();
}

void Shark::UpdateBodyPoints()
{
    for (BodyPoint& point : m_BodyPoints)
        point.position = BoneInWorld(point.bone);
}

void Shark::UpdateTail()
{
    if (!m_BodyModifier || m_BodyModifier->GetSegments().size() < 3)
        return;
    const auto& segments = m_BodyModifier->GetSegments();
    const float bend = segments[segments.size() - 2].waveAngle;
    const float g = -0.2f * m_AnimationSpeedFactor.current * m_BodyModifier->GetWaveFactor();
    float k = 1.2f;
    for (TailBone& tail : m_TailBones)
    {
        tail.bone->setOrientation(tail.rest * Ogre::Quaternion(Ogre::Radian(g * bend * k), Ogre::Vector3::UNIT_Y));
        k *= k;
    }
    m_LowerTail.bone->setOrientation(m_LowerTail.rest *
                                     Ogre::Quaternion(Ogre::Radian(-g * bend), Ogre::Vector3::UNIT_Y));
}
}
