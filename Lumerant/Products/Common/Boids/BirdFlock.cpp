#include "Common/Boids/BirdFlock.h"

#include <CGlobalTimer.h>
#include <IObstacle.h>

BirdFlock::BirdFlock(Ogre::SceneManager* sceneManager, TuningControl* tuning)
    : m_Tuning(tuning)
    , m_Area(sceneManager, tuning, 4, "Bird01", "", "Boids.")
{
    const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    Update(clock ? clock->delta : 0.0f);
}

void BirdFlock::Update(float dt)
{
    m_Area.Update(dt * speed);
    m_DebugLines.Clear();
    if (m_Tuning.GetParameter("Boids.RenderAreaBoundingBox", 0.0f) > 0.0f)
        m_Area.DrawDebugBox(m_DebugLines);
    if (m_Tuning.GetParameter("Boids.DrawObstacles", 0.0f) > 0.0f)
    {
        for (const std::shared_ptr<IObstacle>& obstacle : m_Area.GetObstacles())
            obstacle->DrawDebug(m_DebugLines);
    }
}
