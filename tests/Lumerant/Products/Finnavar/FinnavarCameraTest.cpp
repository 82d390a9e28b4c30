// The scene's cameras: the field of view by the display's shape, the camera
// mode from the options and the cylinder that keeps the sharks off the camera.
#include "FinnavarScene.h"

#include "Marivelle/Camera/StaticControlledCamera.h"

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace
{
// The kit's cameras look with this vertical field of view.
constexpr float kFileFOV = 0.9f;

class FinnavarCameraTest : public FinnavarSceneTest
{
protected:
    float FOV(const char* name) const { return m_Scene->sceneManager->getCamera(name)->getFOVy().valueRadians(); }

    void StartWithShape(unsigned int width, unsigned int height, const std::string& values = std::string())
    {
        SceneHarnessOptions options;
        options.width = width;
        options.height = height;
        Start(values, options);
    }
};
}

TEST_F(FinnavarCameraTest, TheDisplaysShapeScalesTheFieldOfViewOnce)
{
    const struct
    {
        unsigned int width, height;
        float factor;
    } cases[] = {{360, 180, 1.0f}, {270, 180, 1.04f}, {320, 180, 1.0f}, {240, 180, 1.1f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        StartWithShape(c.width, c.height);
        EXPECT_NEAR(FOV("Camera01"), kFileFOV * c.factor, 1e-5f);
        EXPECT_NEAR(FOV("Camera02"), kFileFOV * c.factor, 1e-5f);
        m_Scene->InitCameraList();
        EXPECT_NEAR(FOV("Camera01"), kFileFOV * c.factor, 1e-5f) << "twice is once";
        TearDown();
    }
}

TEST_F(FinnavarCameraTest, AMissingOrZeroFactorKeepsTheScenesFieldOfView)
{
    StartWithShape(270, 180, "Camera.Aspect_16_10.FOVScale 0");
    EXPECT_NEAR(FOV("Camera01"), kFileFOV, 1e-5f);
}

TEST_F(FinnavarCameraTest, UseStaticCameraChoosesTheModeAndTheCylinder)
{
    const struct
    {
        const char* value; // null: no option
        bool isStatic;
    } cases[] = {{"yes", true}, {"True", true}, {"maybe", false}, {nullptr, false}, {"False", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value ? c.value : "missing");
        std::map<std::string, std::string> sceneOptions;
        if (c.value)
            sceneOptions["UseStaticCamera"] = c.value;
        Start("", SceneHarnessOptions(), sceneOptions);
        EXPECT_EQ(m_Scene->useStaticCamera.load(), c.isStatic);
        EXPECT_EQ(m_Scene->GetCameraControl().m_UseStaticCamera, c.isStatic);
        EXPECT_EQ(m_Scene->GetCameraCylinderName(), c.isStatic ? "Camera_Cylinder02" : "Camera_Cylinder01");
        TearDown();
    }
}

TEST_F(FinnavarCameraTest, TheCylinderFollowsTheCamerasPositionButStaysUpright)
{
    Start();
    m_Harness->Frame(20);
    Ogre::SceneNode* cylinder = m_Scene->sceneManager->getSceneNode(m_Scene->GetCameraCylinderName());
    Ogre::Camera* camera = m_Scene->camera;
    EXPECT_TRUE(cylinder->_getDerivedPosition().positionEquals(camera->getDerivedPosition(), 1e-3f));
    EXPECT_FALSE(camera->getDerivedOrientation().equals(Ogre::Quaternion::IDENTITY, Ogre::Radian(0.01f)));
    EXPECT_TRUE(cylinder->_getDerivedOrientation().equals(Ogre::Quaternion::IDENTITY, Ogre::Radian(1e-4f)));
    EXPECT_FALSE(m_Scene->sceneManager->getEntity("Camera_Cylinder01")->getVisible());
    EXPECT_FALSE(m_Scene->sceneManager->getEntity("Camera_Cylinder02")->getVisible());
}
