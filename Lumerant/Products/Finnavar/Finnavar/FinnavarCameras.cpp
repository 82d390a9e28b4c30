#include "Finnavar/Finnavar/Finnavar.h"

#include "Marivelle/Camera/StaticControlledCamera.h"

#include <CTuningControlListener.h>
#include <RandomGenerators.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

#include <cmath>

namespace Finnavar3D
{
namespace
{
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kNoticeableStrength = 1e-6f;
constexpr float kEpsilon = 1.1920929e-7f;
const char* const kMain1Translation = "Camera.Noise.Main1.Translation.";
const char* const kMain1Rotation = "Camera.Noise.Main1.Rotation.";
const char* const kMain2Translation = "Camera.Noise.Main2.Translation.";

// The display shapes the scene's values give field-of-view factors for, narrowest first.
struct AspectRow
{
    float ratio;
    const char* name;
};
const AspectRow kAspects[] = {{1.25f, "5_4"}, {1.3333334f, "4_3"}, {1.6f, "16_10"}, {1.7777778f, "16_9"}};

// The noise's strength, and every axis on whose strength is not negligible
// (an axis once on stays on).
void SetStrength(CNoiseCoord& noise, const Ogre::Vector3& strength)
{
    noise.m_Strength = strength;
    noise.m_EnabledX = noise.m_EnabledX || std::fabs(strength.x) > kNoticeableStrength;
    noise.m_EnabledY = noise.m_EnabledY || std::fabs(strength.y) > kNoticeableStrength;
    noise.m_EnabledZ = noise.m_EnabledZ || std::fabs(strength.z) > kNoticeableStrength;
}

// A vector read z first, as the values are registered.
Ogre::Vector3 ReadVector(const CTuningControlListener& listener, const std::string& prefix)
{
    const float z = listener.GetParameter(prefix + ".z", 0.0f);
    const float y = listener.GetParameter(prefix + ".y", 0.0f);
    const float x = listener.GetParameter(prefix + ".x", 0.0f);
    return Ogre::Vector3(x, y, z);
}

// Phase offsets in [−10, 10), drawn z, y, x.
Ogre::Vector3 RandomPhase()
{
    const float z = RandomFloat(-10.0f, 10.0f);
    const float y = RandomFloat(-10.0f, 10.0f);
    const float x = RandomFloat(-10.0f, 10.0f);
    return Ogre::Vector3(x, y, z);
}
}

void CFinnavar::InitCameras()
{
    useStaticCamera = BoolOption("UseStaticCamera");
    m_CameraControl.m_UseStaticCamera = useStaticCamera;

    // The first translation noise follows every change of its values.
    AddParameterLink(std::string(kMain1Translation) + "Strength.x", std::string(kMain1Translation) + "Strength.y",
                            std::string(kMain1Translation) + "Strength.z", [this](float x, float y, float z) {
                                SetStrength(m_Main1Translation, Ogre::Vector3(x, y, z) * 1.0f);
                            });
    AddParameterLink(std::string(kMain1Translation) + "Frequency.x",
                            std::string(kMain1Translation) + "Frequency.y",
                            std::string(kMain1Translation) + "Frequency.z",
                            [this](float x, float y, float z) { m_Main1Translation.m_Frequency = {x, y, z}; });
    SetStrength(m_Main1Rotation, ReadVector(*this, std::string(kMain1Rotation) + "Strength"));
    m_Main1Rotation.m_Enabled = true;
    m_Main1Rotation.m_Frequency = ReadVector(*this, std::string(kMain1Rotation) + "Frequency");
    m_Main1Translation.m_StartPhase = RandomPhase();
    m_Main1Rotation.m_StartPhase = RandomPhase();
    SetStrength(m_Main2Translation, ReadVector(*this, std::string(kMain2Translation) + "Strength"));
    m_Main2Translation.m_Frequency = ReadVector(*this, std::string(kMain2Translation) + "Frequency");
    m_Main2Translation.m_StartPhase = RandomPhase();

    m_CameraControl.LinkTargetNoiseToCtrl(&tuning, "Camera.TargetNoise.");
    Marivelle3D::StaticControlledCamera* controlled = Marivelle3D::GetControlledCamera();
    controlled->m_SavedFOV = camera->getFOVy().valueRadians();
    m_CameraControl.InitOverlay();
    m_CameraControl.m_StaticTranslationNoise = &m_Main1Translation;
    m_CameraControl.m_StaticRotationNoise = &m_Main1Rotation;
    m_CameraControl.m_DynamicTranslationNoise = &m_Main2Translation;
    m_CameraControl.m_SpareNoise = &m_Main2Rotation;
    m_CameraControl.LoadParameters(&tuning);
    InitControlledCamera();

    // Between two targets the picture fades to the colour of the fog, not to black.
    const float blue = GetParameter("Fog.ColorB", 0.36f);
    const float green = GetParameter("Fog.ColorG", 0.28f);
    const float red = GetParameter("Fog.ColorR", 0.0076f);
    m_CameraControl.m_FadeColour = Ogre::ColourValue(red, green, blue, 1.0f);
    if (const Ogre::MaterialPtr& fader = m_CameraControl.GetFaderMaterial())
    {
        Ogre::Pass* pass = fader->getTechnique(0)->getPass(0);
        if (pass->hasFragmentProgram())
            SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "color",
                                     Ogre::Vector4(red, green, blue, 1.0f));
    }
}

void CFinnavar::InitControlledCamera()
{
    Marivelle3D::StaticControlledCamera* controlled = Marivelle3D::GetControlledCamera();
    controlled->m_BottomConeAngle = GetParameter("Camera.ControlledCamera.BottomConeAngle", 45.0f) * kDegreesToRadians;
    controlled->m_TopConeAngle = GetParameter("Camera.ControlledCamera.TopConeAngle", 45.0f) * kDegreesToRadians;
    controlled->m_PitchLimitsEnabled = true;
    controlled->LoadParameters(&tuning);
}

void CFinnavar::InitCameraList()
{
    Ogre::Camera* dynamicCamera = sceneManager->getCamera("Camera01");
    Ogre::Camera* staticCamera = sceneManager->getCamera("Camera02");
    ApplyAspectFovScale(dynamicCamera);
    ApplyAspectFovScale(staticCamera);
    m_CameraControl.SetCamera(dynamicCamera, staticCamera);
    m_CameraControl.Activate();
}

void CFinnavar::ApplyAspectFovScale(Ogre::Camera* target)
{
    const float unscaled = m_UnscaledFOV.emplace(target, target->getFOVy().valueRadians()).first->second;
    const float aspect = camera->getAspectRatio();
    for (const AspectRow& row : kAspects)
    {
        if (row.ratio + kEpsilon <= aspect)
            continue;
        const float factor = GetParameter(FormatString("Camera.Aspect_%s.FOVScale", row.name), 0.0f);
        // A values file without the factor keeps the scene file's view.
        target->setFOVy(Ogre::Radian(factor > 0.0f ? unscaled * factor : unscaled));
        return;
    }
}

void CFinnavar::InitCameraCylinder()
{
    m_CameraCylinderName = useStaticCamera ? "Camera_Cylinder02" : "Camera_Cylinder01";
    m_Units.AddCylinderObstacle(sceneManager, m_CameraCylinderName);
    for (const char* name : {"Camera_Cylinder01", "Camera_Cylinder02"})
        sceneManager->getEntity(name)->setVisible(false);
    if (!camera)
        return;
    Ogre::SceneNode* cylinder = sceneManager->getSceneNode(m_CameraCylinderName);
    if (Ogre::SceneNode* parent = cylinder->getParentSceneNode())
        parent->removeChild(cylinder);
    cylinder->setPosition(Ogre::Vector3::ZERO);
    camera->getParentSceneNode()->addChild(cylinder);
    cylinder->setInheritOrientation(false);
}
}
