#include "Orbelline/StarrySky/Sun.h"

#include "Orbelline/Navigation/OrbellineCamera.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"
#include "Orbelline/StarrySky/LensFlareBillBoard.h"
#include "Orbelline/StarrySky/LensFlaresSystem.h"
#include "Orbelline/Time/SunPosition.h"

#include <CGlobalTimer.h>
#include <CNoiseCoord.h>
#include <EngineLookups.h>
#include <GeometryHelpers.h>
#include <MaterialCloning.h>
#include <Rand15.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreViewport.h>

#include <algorithm>
#include <cstdio>

namespace Orbelline3D
{
namespace
{
const int kMaxFlares = 17;
}

CSun::CSun()
    : m_RollAngle(static_cast<float>(Rand15()) / static_cast<float>(RAND15_MAX) * 100.0f)
{
}

CSun::~CSun()
{
    if (!m_Light)
        return;
    Ogre::SceneNode* lightNode = m_Light->getParentSceneNode();
    m_SceneManager->destroyLight(m_Light);
    m_SceneManager->destroySceneNode(lightNode);
}

void CSun::Init(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    SetTuningControl(tuning);
    m_SceneManager = sceneManager;
    if (!sceneManager->hasEntity("bb2_Sun01"))
        return;
    m_Entity = sceneManager->getEntity("bb2_Sun01");
    m_Node = m_Entity->getParentSceneNode();
    m_Light = sceneManager->createLight("Sun");
    m_Light->setType(Ogre::Light::LT_DIRECTIONAL);
    // A light shines down its node's -Z axis.
    sceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(m_Light);

    ReapplyCloneProperties(m_Entity->getSubEntity(0)->getMaterialName(), "Sun");
    m_Entity->setMaterialName("Sun");
    if (Ogre::Pass* pass = FindFirstPass(m_Entity->getSubEntity(0)->getMaterial()))
    {
        pass->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
        pass->setDepthCheckEnabled(false);
        pass->setDepthWriteEnabled(false);
    }
    m_Entity->setRenderQueueGroupAndPriority(47, 50);
    if (sceneManager->hasEntity("SunTestEntity"))
    {
        Ogre::Entity* test = sceneManager->getEntity("SunTestEntity");
        const Ogre::MeshPtr mesh = test->getMesh();
        sceneManager->destroyEntity(test);
        Ogre::MeshManager::getSingleton().remove(mesh);
    }

    AddLensFlares(sceneManager, tuning);
    m_Rays.Init(sceneManager, tuning);
    AddToTuning();
    m_LensFlares->enabled = true;
    m_Node->setVisible(true, true);
    Place();
}

void CSun::AddLensFlares(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    m_LensFlares = std::make_unique<CLensFlaresSystem>(sceneManager);
    for (int i = 0; i < kMaxFlares; ++i)
    {
        char texture[32];
        std::snprintf(texture, sizeof(texture), "Flare%02i.jpg", i);
        if (!Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup(texture))
            break;
        CLensFlaresSystem::Flare flare;
        flare.position = static_cast<float>(i) * 0.1f;
        // The sun's own scene: another one (a loading screen's) may come first in the engine.
        flare.billboard = std::make_unique<CLensFlareBillBoard>(sceneManager);
        flare.billboard->SetTexture(texture);
        flare.billboard->CreateMesh();
        m_LensFlares->flares.push_back(std::move(flare));
    }
    m_LensFlares->AddToTuningControl("Sun.LensFlares.", tuning);
}

void CSun::AddToTuning()
{
    const struct
    {
        const char* name;
        float value;
    } defaults[] = {{"Sun.ScaleFactor", 20.0f},
                    {"Sun.RaysRotationSpeed", 1.0f},
                    {"Sun.Rotation.SpeedOnCameraMove", 3.0f},
                    {"Sun.Rotation.Noise.NoiseFreq", 1.1f},
                    {"Sun.Rotation.Noise.NoiseScale", 0.2f},
                    {"Sun.Rotation.Noise.NoiseStr", 0.2f},
                    {"Sun.Rotation.Noise.Speed", 0.2f}};
    for (const auto& parameter : defaults)
        GetParameter(parameter.name, parameter.value);
    AddParameterLink("Sun.ScaleFactor", [this](float factor) { SetScaleFactor(factor); });
    AddParameterLink("Sun.Rotation.SpeedOnCameraMove", [this](float speed) { m_RollSpeedOnCameraMove = speed; });
    AddParameterLink("Sun.Rotation.Noise.NoiseFreq", "Sun.Rotation.Noise.NoiseScale", "Sun.Rotation.Noise.NoiseStr",
                     "Sun.Rotation.Noise.Speed", [this](float frequency, float scale, float strength, float speed) {
                         m_NoiseFrequency = frequency;
                         m_NoiseScale = scale;
                         m_NoiseStrength = strength;
                         m_RollNoiseSpeed = speed;
                     });
}

void CSun::SetScaleFactor(float factor)
{
    float sum = 0.0f;
    for (const std::unique_ptr<SunRay>& ray : m_Rays.rays)
        sum += ray->entity->getParentSceneNode()->getPosition().length();
    m_SunScale = m_Rays.rays.empty() ? 0.0f : sum / static_cast<float>(m_Rays.rays.size()) * factor;
    m_Node->setScale(factor, 1.0f, factor);
    m_Entity->getMesh()->_setBounds(Ogre::AxisAlignedBox::BOX_INFINITE, true);
}

void CSun::Place()
{
    float declination = 0.0f;
    float longitude = 0.0f;
    ComputeSunPosition(0.0, declination, longitude);
    SphericalToCartesian(m_Position, declination, longitude, kDistance);
    m_Node->setPosition(m_Position);
    m_Light->getParentSceneNode()->setDirection(-m_Node->getPosition().normalisedCopy(), Ogre::Node::TS_WORLD);
}

void CSun::Update(COrbellineCameraManager& cameras, float animationSpeed)
{
    m_AnimationSpeed = animationSpeed;
    for (const std::unique_ptr<SunRay>& ray : m_Rays.rays)
        ray->countdownSpeed = -animationSpeed;
    COrbellineCamera* current = cameras.GetCurrentCamera();
    Ogre::Camera* camera = current ? current->GetCamera() : nullptr;
    if (!m_Node)
        return;
    Place();
    if (!camera)
        return;
    Roll(camera);
    if (m_Disabled)
        return;
    if (m_LensFlareEnabled)
        m_LensFlares->lightPosition = Anchor(camera);
}

void CSun::Roll(Ogre::Camera* camera)
{
    const Ogre::Vector3 D = (m_Position - camera->getDerivedPosition()).normalisedCopy();
    const Ogre::Vector3 U = camera->getDerivedUp();
    const Ogre::Vector3 R = D.crossProduct(U).normalisedCopy();
    const Ogre::Vector3 V = R.crossProduct(D).normalisedCopy();
    // The billboard's Y axis points at the camera, its Z axis follows the camera's up.
    m_Node->setOrientation(Ogre::Quaternion(-R, -D, V));

    const float delta = CGlobalTimer::getSingletonPtr() ? CGlobalTimer::getSingleton().delta : 0.0f;
    m_NoiseTime += delta * m_AnimationSpeed;
    const float noise[5] = {m_NoiseFrequency, m_NoiseScale, m_NoiseStrength, m_NoiseStrength, m_NoiseStrength};
    Ogre::Vector3 offset;
    ComputeNoiseOffset(offset, Ogre::Vector3(0.0f, m_Position.y, m_Position.z), m_NoiseTime, noise);
    m_RollAngle += offset.x * m_RollNoiseSpeed;

    const float rightDot = camera->getDerivedRight().dotProduct(D);
    const float upDot = U.dotProduct(D);
    if (!m_HasLastDots)
    {
        m_LastRightDot = rightDot;
        m_LastUpDot = upDot;
        m_HasLastDots = true;
    }
    m_RollAngle += ((rightDot - m_LastRightDot) + (upDot - m_LastUpDot)) * 0.5f * m_RollSpeedOnCameraMove;
    m_LastRightDot = rightDot;
    m_LastUpDot = upDot;
    m_Node->rotate(Ogre::Vector3::UNIT_Y, Ogre::Radian(m_RollAngle), Ogre::Node::TS_LOCAL);
}

Ogre::Vector3 CSun::Anchor(Ogre::Camera* camera) const
{
    const Ogre::Vector3 C = camera->getDerivedPosition();
    return C + (m_Position - C).normalisedCopy() * (camera->getNearClipDistance() * 0.9f);
}

void CSun::UpdateObturation(COrbellineCameraManager& cameras, const SkyOccluder& occluder, int displayKey)
{
    COrbellineCamera* current = cameras.GetCurrentCamera();
    Ogre::Camera* camera = current ? current->GetCamera() : nullptr;
    if (m_Disabled || !camera || !m_SceneManager)
        return;
    const Ogre::Vector3 C = camera->getDerivedPosition();
    const float k = camera->getNearClipDistance() * 0.9f;
    const float distance = (m_Position - C).length();
    const Ogre::Vector3 anchor = C + (m_Position - C) / distance * k;
    // The sun's rim seen at distance k.
    const float radius = m_SunScale * k / distance;

    const Ogre::Viewport* viewport = m_SceneManager->getCurrentViewport();
    m_Visibility[displayKey] = viewport && viewport->getCamera() ? 1.0f : 0.0f;
    for (const std::unique_ptr<SunRay>& ray : m_Rays.rays)
        ray->UpdateVisibility(camera, anchor, radius, occluder, displayKey);
    const float total = GetObturation();
    m_Visibility[displayKey] = m_Rays.UpdateRays(cameras, anchor, radius, m_Visibility[displayKey], total, m_NoiseTime);
}

float CSun::GetObturation() const
{
    float sum = 0.0f;
    for (const auto& [key, visibility] : m_Visibility)
        sum += visibility;
    return std::clamp(sum, 0.0f, 1.0f);
}

void CSun::ResetObturation()
{
    m_Visibility.clear();
    if (m_LensFlares && !m_Disabled && m_LensFlareEnabled)
        m_LensFlares->Update(0.0f);
}

void CSun::SetLensFlaresBrightness(float factor)
{
    if (!m_LensFlares)
        return;
    m_LensFlares->pixelFactor = factor;
    for (CLensFlaresSystem::Flare& flare : m_LensFlares->flares)
    {
        flare.billboard->halfSize = flare.size;
        flare.billboard->CreateMesh();
    }
}
}
