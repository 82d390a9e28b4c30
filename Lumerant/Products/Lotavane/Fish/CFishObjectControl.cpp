#include "Lotavane/Fish/CFishObjectControl.h"

#include "Lotavane/Fish/CAquaSystem.h"
#include "Lotavane/Fish/CFishSpeedControl.h"

#include <CGlobalTimer.h>
#include <MaterialCloning.h>
#include <PerlinNoise.h>
#include <Rand15.h>
#include <SetNamedConstantIfExists.h>

#include <OgreBone.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMath.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSkeletonInstance.h>
#include <OgreSkeletonManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

namespace Lotavane3D
{
namespace
{
constexpr float kHalfPi = 1.5707964f;

std::string Named(const char* format, unsigned int fishIndex, int number = 0)
{
    char text[96];
    std::snprintf(text, sizeof(text), format, fishIndex, number);
    return text;
}

Ogre::Pass* FishObjectControlFirstPass(const Ogre::MaterialPtr& material)
{
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return nullptr;
    return material->getTechnique(0)->getPass(0);
}

void SetUnitTexture(const Ogre::MaterialPtr& material, const std::string& unit, const std::string& texture)
{
    if (Ogre::Pass* pass = FishObjectControlFirstPass(material))
        if (Ogre::TextureUnitState* state = pass->getTextureUnitState(unit))
            state->setTextureName(texture);
}

float FrameTime()
{
    CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    return timer ? timer->delta : 0.0f;
}
}

float EvaluateFishCurve(float a, float b, const std::vector<float>& table, float x)
{
    const size_t n = table.size();
    if (n == 0)
        return 0.0f;
    if (n == 1)
        return table[0];
    const float step = (b - a) / static_cast<float>(n - 1);
    if (step == 0.0f)
        return table[0];
    const int i = std::clamp(static_cast<int>((x - a) / step), 0, static_cast<int>(n) - 2);
    const float x0 = a + step * static_cast<float>(i);
    return table[i] + (table[i + 1] - table[i]) * (x - x0) / step;
}

void ForgetKoiSkeleton(Ogre::Entity* body)
{
    if (!body || !body->hasSkeleton())
        return;
    Ogre::SkeletonManager& skeletons = Ogre::SkeletonManager::getSingleton();
    const Ogre::SkeletonPtr& skeleton = body->getMesh()->getSkeleton();
    if (skeleton && skeletons.resourceExists(skeleton->getName(), skeleton->getGroup()))
        skeletons.remove(skeleton->getName(), skeleton->getGroup());
}

CKoiFish::CFishObjectControl::CFishObjectControl(Ogre::SceneManager* sceneManager, unsigned int fishIndex,
                                                 CFishPathPlanner& planner, CFishSpeedControl& speedControl,
                                                 CAquaSystem* skinPool)
    : m_SkinPool(skinPool)
    , m_Planner(planner)
    , m_SpeedControl(speedControl)
    , m_Functor(std::make_unique<CFishTrajectoryFunctor>(planner.Path()))
{
    m_BodyDummy = sceneManager->getSceneNode(Named("Fish%02i_Dummy01", fishIndex));
    m_Body = sceneManager->getEntity(Named("Fish%02i_body01", fishIndex));
    Ogre::SceneNode* bodyNode = m_Body->getParentSceneNode();
    m_BodyOffset = bodyNode->getPosition() - m_BodyDummy->getPosition();
    m_BodyDummy->setPosition(Ogre::Vector3::ZERO);
    bodyNode->setPosition(m_BodyOffset);
    Ogre::SceneNode* sceneRoot = sceneManager->getRootSceneNode();
    if (bodyNode->getParentSceneNode() == sceneRoot)
    {
        // Body and dummy move as one under a node of the koi's own.
        m_Root = sceneRoot->createChildSceneNode();
        for (Ogre::SceneNode* node : {bodyNode, m_BodyDummy})
        {
            node->getParentSceneNode()->removeChild(node);
            m_Root->addChild(node);
        }
    }
    else
    {
        m_Root = m_BodyDummy->getParentSceneNode();
    }

    InitMaterials(Named("Fish %02i", fishIndex));
    m_Body->getSubEntity(1)->setMaterial(m_Materials[0]);
    m_Body->getSubEntity(0)->setMaterial(m_Materials[1]);
    m_BodyModifier = std::make_unique<CFishBodyModifier>();

    for (int i = 0; i < 2; ++i)
    {
        m_Eyes[i] = sceneManager->getSceneNode(Named("Fish%02i_eye%02i", fishIndex, i + 1));
        m_Eyes[i]->setInitialState();
        static_cast<Ogre::Entity*>(m_Eyes[i]->getAttachedObject(0))->getSubEntity(0)->setMaterial(m_Materials[2]);
    }
    m_EyeModifier.maxAngleX = 0.34906584f;
    m_EyeModifier.maxAngleZ = 0.34906584f;
    m_EyeModifier.periodMin = 0.3f;
    m_EyeModifier.periodMax = 2.5f;

    InitBones(sceneManager, fishIndex);
    m_Root->setPosition(FLT_MAX, FLT_MAX, FLT_MAX);
    SetVisible(false);
}

CKoiFish::CFishObjectControl::~CFishObjectControl()
{
    ForgetKoiSkeleton(m_Body);
    m_Skin.clear();
    for (const Ogre::MaterialPtr& material : m_Materials)
        if (material)
            Ogre::MaterialManager::getSingleton().remove(material);
}

void CKoiFish::CFishObjectControl::InitMaterials(const std::string& baseName)
{
    const std::string names[3] = {baseName + "_shader", baseName + "_01_shader", baseName + "_eyes_shader"};
    CloneMaterialDefaultGroup("Koifish", names[0]);
    CloneMaterialDefaultGroup("Koifish", names[1]);
    CloneMaterialDefaultGroup("KoifishEyes", names[2]);
    ReapplyCloneProperties(baseName, names[0]);
    ReapplyCloneProperties(baseName + "_01", names[1]);
    ReapplyCloneProperties(baseName, names[2]);
    for (int i = 0; i < 3; ++i)
        m_Materials[i] = Ogre::MaterialManager::getSingleton().getByName(names[i]);
    if (Ogre::Pass* body = FishObjectControlFirstPass(m_Materials[0]))
    {
        body->setTransparentSortingForced(true);
        body->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
    }
    if (Ogre::Pass* second = FishObjectControlFirstPass(m_Materials[1]))
    {
        second->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
        second->setTransparentSortingForced(false);
    }
    for (int i = 0; i < 2; ++i)
        if (m_Materials[i])
            m_Materials[i]->setCullingMode(Ogre::CULL_ANTICLOCKWISE);
}

void CKoiFish::CFishObjectControl::InitBones(Ogre::SceneManager* sceneManager, unsigned int fishIndex)
{
    Ogre::SkeletonInstance* skeleton = m_Body->getSkeleton();
    if (!skeleton)
        return;
    for (Ogre::Bone* bone : skeleton->getBones())
        bone->setManuallyControlled(true);
    Ogre::Bone* root = skeleton->getRootBones().front();
    root->setPosition(-m_BodyOffset);
    root->setOrientation(m_BodyDummy->getOrientation());
    root->setScale(m_BodyDummy->getScale());
    skeleton->setBindingPose();

    float distance = 0.0f;
    for (int i = 2; i <= 10; ++i)
    {
        Ogre::Bone* bone = skeleton->getBone(Named("Fish%02i_Bone%02i", fishIndex, i));
        if (!m_BodyBones.empty())
            distance += 2.0f * bone->getPosition().length();
        m_BodyModifier->AddSegment(bone, distance);
        m_BodyBones.push_back(bone);
    }
    const auto play = [&](const std::string& name) {
        auto player = std::make_unique<Object>(skeleton->getBone(name), sceneManager);
        player->Start(-1);
        m_Players.push_back(std::move(player));
    };
    for (int i = 1; i <= 4; ++i)
        play(Named("Fish%02i_jaw_Bone%02i", fishIndex, i));
    for (int i = 1; i <= 2; ++i)
        play(Named("Fish%02i_gills_Bone%02i", fishIndex, i));
    m_JawAndGills = m_Players.size();
    for (int i = 5; i <= 12; ++i)
        play(Named("Fish%02i_plav_Bone%02i", fishIndex, i));
    m_TailFins = m_Players.size();
    for (int i : {1, 4, 2, 3})
        play(Named("Fish%02i_plav_Bone%02i", fishIndex, i));
}

bool CKoiFish::CFishObjectControl::NewPath()
{
    if (!ChooseSkin())
        return false;
    m_Roll = 0.0f;
    m_RollTargets[0] = 0.31415927f + FishUniform() * 0.31415927f;
    m_RollTargets[1] = 1.2566371f + FishUniform() * 0.31415927f;
    if (FishUniform() < 0.5f)
    {
        m_RollTargets[0] = -m_RollTargets[0];
        m_RollTargets[1] = -m_RollTargets[1];
    }
    return true;
}

void CKoiFish::CFishObjectControl::ReturnSkin()
{
    auto& pool = m_SkinPool->skins;
    const auto held = pool.find(m_Skin);
    if (!m_Skin.empty() && held != pool.end() && held->second.inUse > 0)
    {
        --held->second.inUse;
        ++m_SkinPool->freeSkins;
    }
}

bool CKoiFish::CFishObjectControl::ChooseSkin()
{
    ReturnSkin();
    auto& pool = m_SkinPool->skins;
    std::string chosen;
    if (m_SkinPool->freeSkins > 0)
    {
        std::vector<std::string> free;
        for (const auto& [texture, entry] : pool)
            if (entry.inUse < entry.available)
                free.push_back(texture);
        if (!free.empty())
            chosen = free[static_cast<size_t>(Rand15()) % free.size()];
    }
    m_Skin = chosen;
    if (chosen.empty())
        return false;
    CAquaSystem::TSkinEntry& entry = pool[chosen];
    ++entry.inUse;
    --m_SkinPool->freeSkins;
    SetUnitTexture(m_Materials[0], "Diffuse", chosen);
    SetUnitTexture(m_Materials[2], "Diffuse", chosen);
    SetUnitTexture(m_Materials[1], "Diffuse", entry.second);
    return true;
}

void CKoiFish::CFishObjectControl::SetEnvironmentTexture(const std::string& texture)
{
    for (const Ogre::MaterialPtr& material : m_Materials)
        SetUnitTexture(material, "Environment", texture);
}

void CKoiFish::CFishObjectControl::ApplyMaterialParameters()
{
    const TFishMaterialSettings& m = materials;
    for (size_t i = 0; i < m_Materials.size(); ++i)
    {
        Ogre::Pass* pass = FishObjectControlFirstPass(m_Materials[i]);
        if (!pass)
            continue;
        if (pass->hasFragmentProgram())
        {
            Ogre::GpuProgramParametersSharedPtr fragment = pass->getFragmentProgramParameters();
            SetNamedConstantIfExists(fragment, "specularPower", m.specularPower);
            SetNamedConstantIfExists(fragment, "causticFactor", m.causticFactor);
            SetNamedConstantIfExists(fragment, "fresnelPower", m.fresnelPower);
            SetNamedConstantIfExists(fragment, "ambientColor", m.ambientColour);
            SetNamedConstantIfExists(fragment, "specularColor", m.specularColour);
            SetNamedConstantIfExists(fragment, "diffuseColor", m.diffuseColour);
            SetNamedConstantIfExists(fragment, "levels", m.levels);
        }
        else
        {
            pass->setFog(true, Ogre::FOG_LINEAR, m.fixedFogColour, 0.0f, m.fixedFogStart, m.fixedFogEnd);
        }
        if (pass->hasVertexProgram())
        {
            Ogre::GpuProgramParametersSharedPtr vertex = pass->getVertexProgramParameters();
            SetNamedConstantIfExists(vertex, "fogParameters", m.fogParameters);
            if (vertex->_findNamedConstantDefinition("depthBias"))
                m_DepthBias[i] = vertex;
            SetNamedConstantIfExists(vertex, "fixedFunctionAmbient", m.fixedAmbientColour);
        }
        pass->setAmbient(m.ambientColour);
    }
}

void CKoiFish::CFishObjectControl::SetDepthBias(float bias)
{
    for (const Ogre::GpuProgramParametersSharedPtr& parameters : m_DepthBias)
        if (parameters)
            parameters->setNamedConstant("depthBias", Ogre::Vector4(bias, 0.0f, 0.0f, 0.0f));
}

void CKoiFish::CFishObjectControl::SetVisible(bool visible)
{
    m_Body->setVisible(visible);
    for (Ogre::SceneNode* eye : m_Eyes)
        eye->setVisible(visible);
}

void CKoiFish::CFishObjectControl::UpdateRoll(const CFishPathPlanner::TGoalWeight& at, float a, float x, float dt)
{
    if (at.goal && at.goal->type == kFishGoalAir && a > 0.01f)
    {
        float target = 0.0f;
        if (a >= 0.7f)
            target = m_RollTargets[0] + (a - 0.7f) * (m_RollTargets[1] - m_RollTargets[0]) * 3.3333333f;
        else if (a >= 0.02f)
            target = (a - 0.02f) * m_RollTargets[0] * 1.4705882f;
        m_Roll = std::clamp(target + static_cast<float>(PerlinNoise(0.3, 0.5, x * 0.0125)) * 0.15707964f * at.weight,
                            -kHalfPi, kHalfPi);
        return;
    }
    const float back = dt * 0.942477882f;
    m_Roll = m_Roll > 0.0f ? std::max(m_Roll - back, 0.0f) : std::min(m_Roll + back, 0.0f);
}

void CKoiFish::CFishObjectControl::Update(float x)
{
    m_Functor->distance = x;
    m_BodyModifier->functor = m_Functor.get();
    const CFishPathPlanner::TGoalWeight at = m_Planner.GetGoalAt(x, true);
    const float w = at.weight;
    const float a = m_Planner.GetPhaseProgress(x, false);
    const float b = m_SpeedControl.GetSpeed(x);
    const float c = m_SpeedControl.GetSpeedFactor(x);
    const float c2 = m_SpeedControl.GetSpeedFactor(x + b * animation.accelTime);

    const Ogre::Vector3 p0 = m_Functor->GetPoint(0.0f);
    const Ogre::Vector3 d = m_Functor->GetDirection(0.0f);
    const float k = static_cast<float>(PerlinNoise(0.4, 0.3, x * 0.01)) * 0.6f + 0.4f;
    const Ogre::Vector3 climb = at.goal ? at.goal->climbBias : Ogre::Vector3::ZERO;
    const Ogre::Vector3 h = (d + climb * w * k).normalisedCopy();
    const Ogre::Vector3 side = Ogre::Vector3::UNIT_Z.crossProduct(h).normalisedCopy();
    const Ogre::Vector3 up = h.crossProduct(side).normalisedCopy();
    const Ogre::Quaternion base(-side, h, up);

    const float dt = FrameTime() * m_Clock.speed;
    UpdateRoll(at, a, x, dt);

    const bool air = at.goal && at.goal->type == kFishGoalAir;
    const bool touching = air && a > 0.85f;
    m_TouchPulse = touching && !m_TouchState;
    m_TouchState = touching;

    m_Root->setPosition(p0);
    m_Root->setOrientation(Ogre::Quaternion(Ogre::Radian(m_Roll), h) * base);
    m_Head = {p0, h};

    const float m = animation.maxAbsAccel;
    const float accel = animation.accelTime != 0.0f ? (c2 - c) / animation.accelTime : 0.0f;
    const float o = EvaluateFishCurve(0.0f, 1.0f, animation.speedFactors, c) *
                    EvaluateFishCurve(-m, m, animation.accelFactors, accel);
    const float q = EvaluateFishCurve(0.0f, 1.0f, animation.speedFactorsAmplitude, c) * animation.bodyBaseAmplitude *
                    EvaluateFishCurve(-m, m, animation.accelFactorsAmplitude, accel);
    const float wave = std::clamp(o, 0.01f, 3.0f);

    float bodySpeed = animation.bodySpeedBase;
    float gills = 1.001f;
    if (air)
    {
        bodySpeed = (std::pow(w, 0.3f) * 1.3f + 1.0f) * animation.bodySpeedBase;
        if (w > 0.001f)
        {
            const float noise = animation.gillAirNoiseScale != 0.0f
                                    ? static_cast<float>(PerlinNoise(0.4, 0.5, x / animation.gillAirNoiseScale))
                                    : 0.0f;
            gills = (std::max(noise * animation.gillAirNoiseFactor + w, 0.0f) * animation.gillAirAnimFactor + 1.0f) *
                    1.001f;
        }
    }
    else if (!at.goal || (at.goal->type != kFishGoalBottom && at.goal->type != kFishGoalResearch))
    {
        LogFishAssertion(1867);
    }

    m_BodyModifier->waveSpeed = bodySpeed * wave;
    m_BodyModifier->waveNumber = 0.0100000007f;
    m_BodyModifier->amplitude = q * wave;
    m_BodyModifier->segmentScale = 8.0f;
    m_BodyModifier->swimSpeed = b;
    m_BodyModifier->Update(dt);
    for (Ogre::Node* bone : m_BodyBones)
        m_BodyModifier->Modify(bone);

    for (size_t i = 0; i < m_Players.size(); ++i)
    {
        Object& player = *m_Players[i];
        player.m_Clock.speed = i < m_JawAndGills ? gills : (i < m_TailFins ? 1.001f : wave * 1.001f);
        player.Update();
    }

    for (Ogre::SceneNode* eye : m_Eyes)
    {
        eye->resetToInitialState();
        m_EyeModifier.Modify(eye);
    }
    m_Root->_update(true, false);
}
}
