#include "Walks/Fennmarch/SunBillboards.h"

#include "Common/Tuning/OncePerProcess.h"

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace
{
// The sun draws over the sky, before the scene's own late groups.
constexpr Ogre::uint8 kSunQueue = 30;
constexpr Ogre::ushort kSunPriority = 1000;

std::shared_ptr<FennmarchNS::BillBoard> MakeBillBoard(const Ogre::Vector3& at, Ogre::SceneManager* sceneManager,
                                                      const std::string& texture)
{
    auto billboard = std::make_shared<FennmarchNS::BillBoard>(at, sceneManager);
    billboard->CreateMesh();
    billboard->SetTexture(texture);
    billboard->GetEntity()->setRenderQueueGroupAndPriority(kSunQueue, kSunPriority);
    return billboard;
}

float SunValue(CTuningControlListener& tuning, const char* name)
{
    return ReadOncePerProcess("Fennmarch", tuning, name, 0.0f);
}
}

void FennmarchNS::SunBillboards::Init(Ogre::SceneManager* sceneManager)
{
    if (!sceneManager->hasSceneNode("Dummy_sun01"))
        return;
    const Ogre::Vector3 at = sceneManager->getSceneNode("Dummy_sun01")->_getDerivedPosition();
    m_sun = MakeBillBoard(at, sceneManager, "Sun.dds");
    m_sunHalo = MakeBillBoard(at, sceneManager, "Sun_halo01.dds");
}

void FennmarchNS::SunBillboards::Update(CTuningControlListener& tuning, Ogre::Camera* camera)
{
    if (!m_sun || !m_sunHalo)
        return;
    const float alpha = SunValue(tuning, "Sun.AlphaFactor");
    m_sun->size = SunValue(tuning, "Sun.Size");
    m_sunTimer.Advance();
    m_sun->angle = m_sunTimer.elapsed * SunValue(tuning, "Sun.AngleSpeed");
    m_sun->SetAlpha(alpha);
    m_sunHalo->size = SunValue(tuning, "Sun.HaloSize");
    m_sunHalo->angle = m_sunTimer.elapsed * SunValue(tuning, "Sun.HaloAngleSpeed");
    m_sunHalo->SetAlpha(alpha);
    m_sun->Update(camera);
    m_sunHalo->Update(camera);
}
