#include "Orbelline/Clouds/Clouds.h"

namespace Orbelline3D
{
CClouds::CClouds(Ogre::SceneManager* sceneManager, CLightingEffect* lightingEffect)
    : m_sceneManager(sceneManager)
    , m_lightingEffect(lightingEffect)
{
}

CClouds::~CClouds() = default;

void CClouds::Init(TuningControl* tuning)
{
    SetTuningControl(tuning);
    m_minAngleSpeed = GetParameter("Clouds.MinAngleSpeed", m_minAngleSpeed);
    m_angleSpeedFactor = GetParameter("Clouds.AngleSpeedFactor", m_angleSpeedFactor);
}
}
