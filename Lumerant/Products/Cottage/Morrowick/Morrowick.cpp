#include "Cottage/Morrowick/Morrowick.h"

#include "Common/Boids/BirdFlock.h"
#include "Common/Lights/LightSystem.h"

Morrowick::Morrowick()
{
    m_sceneFile = "Morrowick.SSS";
}

Morrowick::~Morrowick()
{
    m_boidArea.reset();
}

bool Morrowick::InitScene()
{
    m_LightSystem = std::make_unique<LightSystem>(&tuning, sceneManager, false);
    m_LightSystem->ValidateLights();
    if (!CottageBase::InitScene())
        return false;
    InitBoids();
    return true;
}

void Morrowick::InitBoids()
{
    m_boidArea = std::make_unique<BirdFlock>(sceneManager, &tuning);
}

void Morrowick::UpdateScene(const Ogre::FrameEvent& event)
{
    CottageBase::UpdateScene(event);
    UpdateBoids();
}

void Morrowick::UpdateBoids()
{
    if (m_boidArea)
        m_boidArea->Update(FrameTime());
}
