#pragma once

#include "Orbelline/StarrySky/AnimatedScalePair.h"
#include "Orbelline/StarrySky/Moon.h"
#include "Orbelline/StarrySky/Planets.h"

#include <CTuningControlListener.h>

#include <string>
#include <vector>

namespace Orbelline3D
{
class CSun;

// The moon and the planets of the globe's sky at the scene time: their
// places from mean orbital elements, Kepler's equation and the largest
// perturbations, recomputed every frame from the scene's Julian date; the
// planets are drawn farthest from the sun first. The starry sky owns it;
// Init once the "PLANET_" entities are loaded, Update once per frame on the
// render thread.
class CSolarSystem : public CTuningControlListener
{
public:
    CSolarSystem();
    ~CSolarSystem() override = default;

    // Takes every body's entity and links "StarrySky.Planets.ScaleAnimationSpeed" (3).
    void Init(Ogre::SceneManager* sceneManager, TuningControl* tuning);
    // Places every body for the scene's date; the sun's node (when it has
    // one) gives the planets' lit side.
    void Update(const CSun* sun);
    // The body of exactly that name ("Moon", "Mercury" ... "Pluto"), else null.
    CPlanet* GetPlanet(const std::string& name);

    CMoon& GetMoon() { return m_Moon; }
    // The planets in drawing order (render priorities 30 upwards).
    const std::vector<CPlanet*>& GetRenderOrder() const { return m_RenderOrder; }
    AnimatedScalePair& GetScaleAnimation() { return m_Scale; }

private:
    void ComputeElements(double d);
    void AddPlanetaryPerturbations();
    void SortRenderOrder();

    CSunObject m_SunObject;
    CMoon m_Moon;
    CMercury m_Mercury;
    CVenus m_Venus;
    CMars m_Mars;
    CJupiter m_Jupiter;
    CSaturn m_Saturn;
    CUranus m_Uranus;
    CNeptune m_Neptune;
    CPluto m_Pluto;
    std::vector<CPlanet*> m_RenderOrder;
    std::vector<CPlanet*> m_UpdateOrder;
    AnimatedScalePair m_Scale;
};
}
