#include "Common/Sky/FallingStar.h"

#include <EngineLookups.h>
#include <Rand15.h>
#include <RandomGenerators.h>

#include <OgreEntity.h>
#include <OgreMath.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

#include <cmath>

namespace
{
constexpr float kStopped = 1.1920929e-7f;
// A star's flight ends past 120 degrees.
constexpr float kFlightAngle = 2.0943952f;
constexpr float kFallingStarRadiansPerDegree = 0.017453292f;
}

FallingStar::Setup FallingStar::Setup::Monuments()
{
    return {"Dummy_FallingStar_center01", "FallingStar01"};
}

void FallingStar::Create(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    Create(sceneManager, tuning, Setup());
}

void FallingStar::Create(Ogre::SceneManager* sceneManager, TuningControl* tuning, const Setup& setup)
{
    SetTuningControl(tuning);
    GetParameter("FallingStar.Speed", -2.0f);
    if (!sceneManager->hasSceneNode("Dummy_FallingStar01"))
        return;
    m_Node = sceneManager->getSceneNode("Dummy_FallingStar01");
    m_Rotation.m_Axis = CRotationModifier::AxisX;
    m_Rotation.m_Space = CRotationModifier::Local;
    AddParameterLink("FallingStar.Speed", [this](float speed) {
        m_Rotation.m_Clock.speed = speed;
        m_Rotation.m_Paused = std::fabs(speed) < kStopped;
    });
    AddParameterLink("FallingStar.TimeBetweenStarsMin", "FallingStar.TimeBetweenStarsMax",
                     [this](float minimum, float maximum) {
                         m_PauseMin = minimum;
                         m_PauseMax = maximum;
                     });
    m_Pause.speed = -1.0f;
    StartPause();
    AddParameterLink("FallingStar.AngleDispersionMin", [this](float angle) { m_AngleMin = angle; });
    AddParameterLink("FallingStar.AngleDispersionMax", [this](float angle) { m_AngleMax = angle; });
    m_Node->setInitialState();
    m_Node->setVisible(false, true);
    m_Rotation.m_Clock.Restart(0.0f, m_Rotation.m_Clock.speed);
    m_Rotation.m_Angle = 0.0f;

    if (!setup.fogFreeEntity.empty() && sceneManager->hasEntity(setup.fogFreeEntity))
    {
        Ogre::Entity* entity = sceneManager->getEntity(setup.fogFreeEntity);
        if (Ogre::Pass* pass = entity->getNumSubEntities() ? FindFirstPass(entity->getSubEntity(0)->getMaterial()) : nullptr)
            pass->setFog(true, Ogre::FOG_NONE, Ogre::ColourValue::White, 0.001f, 0.0f, 1.0f);
    }
    if (!setup.centreNode.empty() && sceneManager->hasSceneNode(setup.centreNode))
    {
        m_Centre = sceneManager->getSceneNode(setup.centreNode);
        m_Centre->setInitialState();
    }
}

void FallingStar::StartPause()
{
    m_Pause.Restart(RandomFloat(m_PauseMin, m_PauseMax), -1.0f);
}

void FallingStar::Update()
{
    if (!m_Node)
        return;
    m_Rotation.Modify(m_Node);
    if (m_Flying && std::fabs(m_Rotation.m_Angle) > kFlightAngle)
    {
        m_Node->setVisible(false, true);
        StartPause();
        m_Flying = false;
        return;
    }
    m_Pause.Advance();
    if (m_Pause.elapsed > 0.0f || m_Flying)
        return;
    StartFlight();
}

void FallingStar::StartFlight()
{
    m_Node->setVisible(true, true);
    m_Rotation.m_Clock.Restart(0.0f, m_Rotation.m_Clock.speed);
    m_Rotation.m_Angle = 0.0f;
    m_Flying = true;

    float tilt = RandomFloat(m_AngleMin, m_AngleMax) * kFallingStarRadiansPerDegree;
    if (Rand15() % 2 == 1)
        tilt = -tilt;
    m_Node->setOrientation(Ogre::Quaternion(Ogre::Radian(tilt), Ogre::Vector3::UNIT_Z));
    m_Node->setInitialState();

    if (m_Centre)
    {
        const float turn = RandomFloat(-Ogre::Math::PI, Ogre::Math::PI);
        m_Centre->setOrientation(Ogre::Quaternion(Ogre::Radian(turn), Ogre::Vector3::UNIT_Z) *
                                 m_Centre->getInitialOrientation());
    }
}
