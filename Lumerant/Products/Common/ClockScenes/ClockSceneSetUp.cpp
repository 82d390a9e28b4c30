#include "Common/ClockScenes/ClockSceneSetUp.h"

#include "Common/WideScreen/WideScreenFix.h"

#include <BaseApplication.h>
#include <CSceneLoader.h>
#include <EngineException.h>
#include <SpanModeCameraControl.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreViewport.h>

namespace
{
const char* const kPackCamera = "Camera01";
const Ogre::Vector3 kDefaultCameraPosition(300.0f, -300.0f, 500.0f);
const float kDefaultCameraNear = 10.0f;
const float kDefaultCameraFar = 1000.0f;
const float kQuarterTurn = 1.5707964f;

bool BeginsWith(const std::string& name, const char* prefix)
{
    return name.rfind(prefix, 0) == 0;
}
}

ClockSceneSetUp::ClockSceneSetUp(BaseApplication& app)
    : m_App(app)
{
}

ClockSceneSetUp::~ClockSceneSetUp() = default;

void ClockSceneSetUp::StopBaseMaterialsWritingDepth()
{
    for (const char* name : {"Diffuse", "DiffuseAlpha", "Diffuse-Alpha", "Diffuse-Alpha-Lightmap"})
    {
        const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
        if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
            ENGINE_EXCEPT(ENGINE_ERR_ITEM_NOT_FOUND, FormatString("Material '%s' has no first pass.", name),
                          "ClockSceneSetUp::StopBaseMaterialsWritingDepth");
        material->getTechnique(0)->getPass(0)->setDepthWriteEnabled(false);
    }
}

void ClockSceneSetUp::FrameScene(const CSceneLoader& loader)
{
    TakeCamera();
    Ogre::Camera* camera = m_App.camera;
    Ogre::SceneNode* cameraNode = camera->getParentSceneNode();
    cameraNode->setInitialState();

    m_WideScreenFix = std::make_unique<WideScreenFix>(&m_App.tuning, "Camera");
    if (CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr())
    {
        span->SetCamera(camera);
        span->SetFOVy(camera->getFOVy().valueRadians());
    }

    // Every node the loader made, in name order. The loader also lists the
    // parent names it looked up, the empty one of objects at the root among
    // them, without a node: those are passed over, not taken for the end.
    for (const auto& [name, node] : loader.nodes)
    {
        if (!node)
            continue;
        if (name.size() > 4 && (BeginsWith(name, "bb_") || BeginsWith(name, "bb2_")))
            node->setAutoTracking(true, cameraNode, Ogre::Vector3::UNIT_Y);
        if (name.size() > 8 && BeginsWith(name, "Boundbox"))
            node->setVisible(false, true);
    }
    m_App.sceneManager->setAmbientLight(Ogre::ColourValue::White);
}

// The scene file's camera replaces the application's in every window; a
// file without one is seen from a fixed pose above the origin.
void ClockSceneSetUp::TakeCamera()
{
    Ogre::SceneManager* sceneManager = m_App.sceneManager;
    if (sceneManager->hasCamera(kPackCamera))
    {
        Ogre::Camera* packCamera = sceneManager->getCamera(kPackCamera);
        for (WindowRecord* record : m_App.windows)
        {
            if (record->viewport)
                record->viewport->setCamera(packCamera);
        }
        if (m_App.camera && m_App.camera != packCamera)
            sceneManager->destroyCamera(m_App.camera);
        m_App.camera = packCamera;
        return;
    }
    Ogre::Camera* camera = m_App.camera;
    Ogre::SceneNode* node = camera->getParentSceneNode();
    node->setPosition(kDefaultCameraPosition);
    // The engine's camera keeps its yaw about Y while it turns to the origin.
    node->setFixedYawAxis(true, Ogre::Vector3::UNIT_Y);
    node->lookAt(Ogre::Vector3::ZERO, Ogre::Node::TS_WORLD, Ogre::Vector3::NEGATIVE_UNIT_Z);
    node->setFixedYawAxis(false);
    node->roll(Ogre::Radian(kQuarterTurn));
    camera->setNearClipDistance(kDefaultCameraNear);
    camera->setFarClipDistance(kDefaultCameraFar);
}

void ClockSceneSetUp::ApplyWideScreenFix()
{
    if (m_WideScreenFix)
        m_WideScreenFix->Apply(m_App.camera, Ogre::Vector3::UNIT_Z);
}

void ClockSceneSetUp::FadeIn(float frameTime)
{
    float& brightness = m_App.transitionBrightness;
    brightness = brightness >= 1.0f ? 1.0f : brightness + frameTime;
}
