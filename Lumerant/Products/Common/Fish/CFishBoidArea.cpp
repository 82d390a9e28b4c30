#include "Common/Fish/CFishBoidArea.h"

#include "Common/Fish/CFishBoid.h"

#include <BoidFactory.h>
#include <Rand15.h>
#include <RandomGenerators.h>

CFishBoidArea::CFishBoidArea(Ogre::SceneManager* sceneManager, TuningControl* tuning, int countIndex,
                             const std::string& prefix, const std::vector<Ogre::Entity*>& templates)
    : BoidArea(sceneManager)
    , m_Templates(templates)
{
    BoidFactory::Register("Fish", [](Ogre::Entity* entity, Ogre::SceneNode* node, const BoidArea& area) {
        return std::make_shared<CFishBoid>(entity, node, area);
    });
    m_BoidType = "Fish";
    SetTuningControl(tuning);
    m_CountIndex = countIndex;
    m_TuningPrefix = prefix;
    CreateBoids();
    AddToTuning();
}

CFishBoidArea::~CFishBoidArea() = default;

Ogre::Entity* CFishBoidArea::CloneEntity(Ogre::Entity*)
{
    if (m_Templates.empty())
        return nullptr;
    return BoidArea::CloneEntity(m_Templates[Rand15() % m_Templates.size()]);
}

void CFishBoidArea::AddToTuning()
{
    BoidArea::AddToTuning();
    GetParameter(Name("SpeedNoise.Frequency"), 0.2f);
    GetParameter(Name("SpeedNoise.Strength"), 20.0f);
    AddParameterLink(Name("SpeedNoise.Frequency"), Name("SpeedNoise.Strength"), [this](float frequency, float strength) {
        for (const std::shared_ptr<Boid>& boid : m_Boids)
        {
            if (auto* fish = dynamic_cast<CFishBoid*>(boid.get()))
                fish->SetSpeedNoise(frequency, strength);
        }
    });
    AddParameterLink(Name("SetToAll.ScaleMin"), Name("SetToAll.ScaleMax"), [this](float minimum, float maximum) {
        const float scale = RandomFloat(minimum, maximum);
        for (const std::shared_ptr<Boid>& boid : m_Boids)
            boid->m_Scale = scale;
    });
}
