// The camera controllers' base and their manager: which controller the one
// camera hangs on, the pose and zoom each switch hands over, and what the
// base does with the operations a controller does not answer.
#include "Orbelline/Navigation/OrbellineCamera.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"
#include "Orbelline/Navigation/SkyViewActivation.h"
#include "StillCamera.h"

#include <HeadlessSceneRoot.h>
#include <LogCapture.h>
#include <TestRerun.h>
#include <VectorExpectations.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Orbelline3D::COrbellineCamera;
using Orbelline3D::COrbellineCameraManager;
using Orbelline3D::OrbellineCameraType;

namespace
{
// A controller that writes every call the manager makes into a shared list
// ("<type> <call>") and keeps the arguments of the last hand-over.
class RecordingCamera : public COrbellineCamera, public Orbelline3D::CSkyViewActivation
{
public:
    RecordingCamera(Ogre::Camera* camera, int type, std::vector<std::string>& calls, bool* destroyed = nullptr)
        : COrbellineCamera(camera, nullptr)
        , m_Type(type)
        , m_Calls(calls)
        , m_Destroyed(destroyed)
    {
    }
    ~RecordingCamera() override
    {
        if (m_Destroyed)
            *m_Destroyed = true;
    }

    void InitView() override {}
    void Update() override {}
    void UpdatePosition() override {}
    void SetZoom(float value) override
    {
        Record("SetZoom " + std::to_string(value));
        zoom = value;
    }
    float GetZoom() override { return zoom; }
    void SetFovFactor(float) override {}
    bool IsMoving() override { return false; }
    std::pair<float, float> GetClipDistances() override { return {1.0f, 2.0f}; }
    bool IsAnimating() override { return animating; }
    bool HasMovingObjects() override { return animating; }
    Ogre::Vector3 GetTargetPoint() override { return target; }
    const Ogre::Quaternion& GetOrientation() override { return orientation; }

    void Activate(Ogre::Camera* camera, const Ogre::Vector3& position, const Ogre::Quaternion& previous,
                  const Ogre::Quaternion& viewRotation) override
    {
        Record("Activate");
        handedPosition = position;
        handedPrevious = previous;
        handedRotation = viewRotation;
        COrbellineCamera::Activate(camera, position, previous, viewRotation);
    }
    void AttachCamera(Ogre::Camera* camera) override
    {
        Record("Attach");
        COrbellineCamera::AttachCamera(camera);
    }
    void Deactivate() override
    {
        Record("Deactivate");
        COrbellineCamera::Deactivate();
    }
    void ActivateFromView(Ogre::Camera* camera, const Ogre::Vector3& position, const Ogre::Quaternion& view,
                          bool keepView) override
    {
        Record(std::string("ActivateFromView ") + (keepView ? "keeping" : "new"));
        handedPosition = position;
        handedRotation = view;
        COrbellineCamera::AttachCamera(camera);
    }

    float zoom = 0.0f;
    bool animating = false;
    Ogre::Vector3 target = Ogre::Vector3::ZERO;
    Ogre::Quaternion orientation = Ogre::Quaternion::IDENTITY;
    Ogre::Vector3 handedPosition = Ogre::Vector3(-1, -1, -1);
    Ogre::Quaternion handedPrevious;
    Ogre::Quaternion handedRotation;

private:
    void Record(const std::string& call) { m_Calls.push_back(std::to_string(m_Type) + " " + call); }

    int m_Type;
    std::vector<std::string>& m_Calls;
    bool* m_Destroyed;
};

Ogre::Quaternion CameraManagerTurn(float degrees, const Ogre::Vector3& axis)
{
    return Ogre::Quaternion(Ogre::Degree(degrees), axis);
}

void ExpectRotationNear(const Ogre::Quaternion& expected, const Ogre::Quaternion& actual)
{
    EXPECT_TRUE(expected.equals(actual, Ogre::Degree(0.01f))) << expected << " != " << actual;
}

class CameraManagerTest : public ::testing::Test
{
protected:
    CameraManagerTest()
    {
        m_Holder = Scene()->getRootSceneNode()->createChildSceneNode("Holder", kStart, kStartView);
        m_Holder->attachObject(m_Camera);
    }

    Ogre::SceneManager* Scene() const { return m_Root.GetSceneManager(); }

    // A recorder for each type, each with a zoom of its own.
    void RegisterAll()
    {
        for (int type = 0; type < Orbelline3D::kCameraTypeCount; ++type)
        {
            m_Cameras[type] = new RecordingCamera(m_Camera, type, m_Calls);
            m_Cameras[type]->zoom = 0.1f * static_cast<float>(type + 1);
            m_Manager.AddCamera(m_Cameras[type], static_cast<OrbellineCameraType>(type));
        }
    }

    // The calls of one switch.
    std::vector<std::string> Switch(int type)
    {
        m_Calls.clear();
        m_Manager.SwitchToCamera(type);
        return m_Calls;
    }

    // Where the current controller has moved its node.
    void MoveNode(int type, const Ogre::Vector3& position, const Ogre::Quaternion& orientation)
    {
        m_Cameras[type]->GetCameraNode()->setPosition(position);
        m_Cameras[type]->GetCameraNode()->setOrientation(orientation);
    }

    const Ogre::Vector3 kStart{100, 200, 300};
    const Ogre::Quaternion kStartView = CameraManagerTurn(30, Ogre::Vector3::UNIT_Y);

    HeadlessSceneRoot m_Root;
    Ogre::Camera* m_Camera = Scene()->createCamera("Main");
    Ogre::SceneNode* m_Holder = nullptr;
    std::vector<std::string> m_Calls;
    COrbellineCameraManager m_Manager{m_Camera};
    RecordingCamera* m_Cameras[Orbelline3D::kCameraTypeCount] = {};
};

using Calls = std::vector<std::string>;
}

TEST(OrbellineCameraTest, TheFirstControllerOfAProcessHangsOnCameraNode1AndLaterOnesCountOn)
{
    if (TestRerun::InANewProcess())
        return;
    HeadlessSceneRoot root;
    Ogre::Camera* camera = root.GetSceneManager()->createCamera("Main");
    StillCamera first(camera, nullptr);
    StillCamera second(camera, nullptr);
    EXPECT_EQ("CameraNode1", first.GetCameraNode()->getName());
    EXPECT_EQ("CameraNode2", second.GetCameraNode()->getName());
    EXPECT_EQ(root.GetSceneManager()->getRootSceneNode(), first.GetCameraNode()->getParentSceneNode());
    EXPECT_EQ(nullptr, camera->getParentSceneNode()) << "made, not attached";
}

TEST_F(CameraManagerTest, TheFirstSwitchAttachesTheOrbitalCameraOnly)
{
    RegisterAll();
    EXPECT_EQ(Calls({"0 Attach"}), Switch(0));
    EXPECT_EQ(m_Cameras[0]->GetCameraNode(), m_Camera->getParentSceneNode());
    MoveNode(0, Ogre::Vector3(1, 2, 3), CameraManagerTurn(10, Ogre::Vector3::UNIT_Z));
    ExpectVectorNear(Ogre::Vector3(1, 2, 3), m_Camera->getDerivedPosition()); // the node carries the pose
    ExpectRotationNear(CameraManagerTurn(10, Ogre::Vector3::UNIT_Z), m_Camera->getDerivedOrientation());
}

TEST_F(CameraManagerTest, TheFirstSwitchToTheTourActivatesItWithTheCamerasPoseAndIdentity)
{
    RegisterAll();
    EXPECT_EQ(Calls({"1 Activate", "1 Attach"}), Switch(1));
    ExpectVectorNear(kStart, m_Cameras[1]->handedPosition);
    ExpectRotationNear(Ogre::Quaternion::IDENTITY, m_Cameras[1]->handedPrevious);
    ExpectRotationNear(kStartView, m_Cameras[1]->handedRotation);
}

// Along the globe pair and the sky pair the view goes over; between them the
// sky opens over the globe point, and the orbital camera starts afresh. The
// zoom goes before every hand-over.
TEST_F(CameraManagerTest, EachSwitchHandsOverThePoseItsPairAsks)
{
    RegisterAll();
    Switch(1);
    const struct
    {
        int from;
        int to;
        Calls calls;
        const char* what;
    } steps[] = {
        {1, 0, {"1 Deactivate", "0 SetZoom 0.200000", "0 Activate", "0 Attach"}, "tour to orbit keeps the view"},
        {0, 1, {"0 Deactivate", "1 SetZoom 0.200000", "1 Activate", "1 Attach"}, "orbit to tour keeps the view"},
        {1, 2, {"1 Deactivate", "2 SetZoom 0.200000", "2 ActivateFromView new"}, "the sky over the target"},
        {2, 3, {"2 Deactivate", "3 SetZoom 0.200000", "3 Activate", "3 Attach"}, "sky to automatic sky"},
        {3, 2, {"3 Deactivate", "2 SetZoom 0.200000", "2 ActivateFromView keeping"}, "back to the observer"},
        {2, 0, {"2 Deactivate", "0 SetZoom 0.200000", "0 Attach"}, "from the sky the orbit starts afresh"},
    };
    const Ogre::Vector3 where(5, 6, 7);
    const Ogre::Quaternion view = CameraManagerTurn(40, Ogre::Vector3::UNIT_X);
    const Ogre::Quaternion previous = CameraManagerTurn(-25, Ogre::Vector3::UNIT_Z);
    m_Cameras[1]->target = Ogre::Vector3(0, -18600, 0);
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        MoveNode(step.from, where, view);
        m_Cameras[step.from]->orientation = previous;
        EXPECT_EQ(step.calls, Switch(step.to));
        EXPECT_EQ(step.to, m_Manager.GetCurrentType());
        EXPECT_EQ(m_Cameras[step.to]->GetCameraNode(), m_Camera->getParentSceneNode());
        RecordingCamera& incoming = *m_Cameras[step.to];
        if (step.to == 2)
        {
            ExpectVectorNear(step.from == 1 ? m_Cameras[1]->target : where, incoming.handedPosition);
            ExpectRotationNear(view, incoming.handedRotation);
        }
        else if (step.to != 0 || step.from == 1)
        {
            ExpectVectorNear(where, incoming.handedPosition);
            ExpectRotationNear(previous, incoming.handedPrevious);
            ExpectRotationNear(view * previous.Inverse(), incoming.handedRotation);
        }
    }
}

TEST_F(CameraManagerTest, TheSkyOpensOverTheCameraNodeWhenTheGlobeCameraHasNoTarget)
{
    RegisterAll();
    Switch(0);
    MoveNode(0, Ogre::Vector3(0, 0, 60000), CameraManagerTurn(90, Ogre::Vector3::UNIT_X));
    Switch(2);
    ExpectVectorNear(Ogre::Vector3(0, 0, 60000), m_Cameras[2]->handedPosition);
    ExpectRotationNear(CameraManagerTurn(90, Ogre::Vector3::UNIT_X), m_Cameras[2]->handedRotation);
}

TEST_F(CameraManagerTest, TheCurrentTypeAgainChangesNothingNotEvenTheZoom)
{
    RegisterAll();
    Switch(0);
    m_Cameras[0]->zoom = 0.7f;
    EXPECT_EQ(Calls(), Switch(0));
    EXPECT_FLOAT_EQ(0.7f, m_Cameras[0]->zoom);
}

// Nothing to switch to, or a sky camera with no view to start from: one line
// in the log, and the camera stays where it was.
TEST_F(CameraManagerTest, ASwitchWithoutAControllerOrAViewIsLoggedAndChangesNothing)
{
    LogCapture log;
    m_Manager.AddCamera(new RecordingCamera(m_Camera, 2, m_Calls), Orbelline3D::kSkyCamera);
    for (int type : {2, 0, 5})
    {
        SCOPED_TRACE(type);
        log.Clear();
        EXPECT_EQ(Calls(), Switch(type));
        EXPECT_EQ(1u, log.LinesStartingWith("void Orbelline3D::COrbellineCameraManager::SwitchToCamera(int): ").size())
            << ::testing::PrintToString(log.Lines());
        EXPECT_EQ(-1, m_Manager.GetCurrentType());
        EXPECT_EQ(m_Holder, m_Camera->getParentSceneNode());
    }
}

TEST_F(CameraManagerTest, ASecondControllerOfATypeIsLoggedAndReplacesTheFirstAndTypesPastTheSkyAreIgnored)
{
    LogCapture log;
    bool firstDestroyed = false;
    bool strayDestroyed = false;
    m_Manager.AddCamera(new RecordingCamera(m_Camera, 1, m_Calls, &firstDestroyed), Orbelline3D::kAutoviewCamera);
    auto* second = new RecordingCamera(m_Camera, 1, m_Calls);
    m_Manager.AddCamera(second, Orbelline3D::kAutoviewCamera);
    EXPECT_TRUE(log.Contains("void Orbelline3D::COrbellineCameraManager::AddCamera(Orbelline3D::COrbellineCamera*, "
                             "Orbelline3D::OrbellineCameraType): Already has camera 1"))
        << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(second, m_Manager.GetCamera(1));
    EXPECT_TRUE(firstDestroyed) << "the manager owned it";

    log.Clear();
    m_Manager.AddCamera(new RecordingCamera(m_Camera, 4, m_Calls, &strayDestroyed),
                        static_cast<OrbellineCameraType>(4));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(strayDestroyed);
    for (int type : {-1, 0, 4})
        EXPECT_EQ(nullptr, m_Manager.GetCamera(type)) << type;
}

TEST_F(CameraManagerTest, ThePowerQuestionsGoToTheCurrentController)
{
    RegisterAll();
    for (RecordingCamera* camera : m_Cameras)
        camera->animating = true;
    EXPECT_FALSE(m_Manager.IsAnimating()) << "none current";
    EXPECT_FALSE(m_Manager.HasMovingObjects());
    Switch(1);
    EXPECT_TRUE(m_Manager.IsAnimating());
    m_Cameras[1]->animating = false;
    EXPECT_FALSE(m_Manager.IsAnimating());
    EXPECT_FALSE(m_Manager.HasMovingObjects());
}

TEST_F(CameraManagerTest, AGoneControllerTakesTheCameraOffAndItsNodeOutOfTheScene)
{
    auto* camera = new StillCamera(m_Camera, nullptr);
    const std::string node = camera->GetCameraNode()->getName();
    camera->AttachCamera(m_Camera);
    ASSERT_EQ(camera->GetCameraNode(), m_Camera->getParentSceneNode());
    delete camera;
    EXPECT_EQ(nullptr, m_Camera->getParentSceneNode());
    EXPECT_FALSE(Scene()->hasSceneNode(node));
}

// The input operations a controller leaves alone name themselves in the log.
TEST_F(CameraManagerTest, TheBaseLogsTheOperationsItDoesNotAnswerAndRefusesTheFrameRotation)
{
    StillCamera camera(m_Camera, nullptr);
    LogCapture log;
    camera.Rotate(1, 2, 3);
    camera.Pan(1, 2);
    camera.Pan(1, 2, true);
    camera.EndPan(false);
    camera.LookAt(Ogre::Vector3::UNIT_X);
    camera.LookAt(10.0f, 20.0f);
    camera.LookAtAnimated(Ogre::Vector3::UNIT_X, 0.5f);
    camera.StopRotation();
    camera.RotateToNorth(true);
    camera.SetPan(Ogre::Quaternion::IDENTITY);
    camera.OnGyroRotation(Ogre::Radian(1), Ogre::Vector3::UNIT_X);
    camera.SetGyroSensitivity(0.5f);
    const char* lines[] = {
        "void Orbelline3D::COrbellineCamera::Rotate(float, float, float)",
        "void Orbelline3D::COrbellineCamera::Pan(float, float)",
        "void Orbelline3D::COrbellineCamera::Pan(float, float, bool)",
        "void Orbelline3D::COrbellineCamera::EndPan(bool)",
        "void Orbelline3D::COrbellineCamera::LookAt(const Ogre::Vector3&)",
        "void Orbelline3D::COrbellineCamera::LookAt(float, float)",
        "void Orbelline3D::COrbellineCamera::LookAtAnimated(const Ogre::Vector3&, float)",
        "void Orbelline3D::COrbellineCamera::StopRotation()",
        "void Orbelline3D::COrbellineCamera::RotateToNorth(bool)",
        "void Orbelline3D::COrbellineCamera::SetPan(Ogre::Quaternion)",
    };
    ASSERT_EQ(std::size(lines), log.Lines().size()) << ::testing::PrintToString(log.Lines());
    for (size_t i = 0; i < std::size(lines); ++i)
        EXPECT_NE(std::string::npos, log.Lines()[i].find(lines[i])) << log.Lines()[i];
    EXPECT_EQ(m_Holder, m_Camera->getParentSceneNode()) << "the camera stays";

    try
    {
        camera.GetFrameRotation();
        FAIL() << "answered";
    }
    catch (const std::logic_error& e)
    {
        EXPECT_STREQ("Unsupported operation", e.what());
    }
}
