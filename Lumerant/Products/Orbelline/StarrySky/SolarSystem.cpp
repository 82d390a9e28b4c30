#include "Orbelline/StarrySky/SolarSystem.h"

#include "Orbelline/Time/TimeSettings.h"

#include <OgreEntity.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Orbelline3D
{
namespace
{
const double kDegree = 3.14159265358979323846 / 180.0;

// One element: a constant plus a rate per day.
struct Element
{
    double base;
    double perDay;

    double At(double d) const { return base + perDay * d; }
};

struct OrbitalElements
{
    Element N, i, w, a, e, M;
};

// The mean elements of the moon (a in globe radii) and of Mercury to Neptune (AU).
const OrbitalElements kMoonElements = {{125.1228, -0.0529538083}, {5.1454, 0.0},  {318.0634, 0.1643573223},
                                       {60.2666, 0.0},            {0.0549, 0.0},  {115.3654, 13.0649929509}};
const OrbitalElements kPlanetElements[] = {
    {{48.3313, 3.24587e-5}, {7.0047, 5e-8}, {29.1241, 1.01444e-5}, {0.387098, 0.0}, {0.205635, 5.59e-10},
     {168.6562, 4.0923344368}},
    {{76.6799, 2.4659e-5}, {3.3946, 2.75e-8}, {54.891, 1.38374e-5}, {0.72333, 0.0}, {0.006773, -1.302e-9},
     {48.0052, 1.6021302244}},
    {{49.5574, 2.11081e-5}, {1.8497, -1.78e-8}, {286.5016, 2.92961e-5}, {1.523688, 0.0}, {0.093405, 2.516e-9},
     {18.6021, 0.5240207766}},
    {{100.4542, 2.76854e-5}, {1.303, -1.557e-7}, {273.8777, 1.64505e-5}, {5.20256, 0.0}, {0.048498, 4.469e-9},
     {19.895, 0.0830853001}},
    {{113.6634, 2.3898e-5}, {2.4886, -1.081e-7}, {339.3939, 2.97661e-5}, {9.55475, 0.0}, {0.055546, -9.499e-9},
     {316.967, 0.0334442282}},
    {{74.0005, 1.3978e-5}, {0.7733, 1.9e-8}, {96.6612, 3.0565e-5}, {19.18171, -1.55e-8}, {0.047318, 7.45e-9},
     {142.5905, 0.011725806}},
    {{131.7806, 3.0173e-5}, {1.77, -2.55e-7}, {272.8461, -6.027e-6}, {30.05826, 3.313e-8}, {0.008606, 2.15e-9},
     {260.2471, 0.005995147}},
};

void ComputeOrbit(CSolarSystemObject& body, const OrbitalElements& elements, double d, double correction)
{
    body.w = elements.w.At(d);
    body.M = elements.M.At(d);
    body.ComputeOrbitalPosition(elements.N.At(d), elements.i.At(d), elements.a.At(d), elements.e.At(d), correction);
}

// A sum of amplitude * sin (or cos) of an angle with a phase, all in degrees, as radians.
double Term(double amplitude, double angle, double phaseDegrees, bool cosine = false)
{
    const double x = angle + phaseDegrees * kDegree;
    return amplitude * (cosine ? std::cos(x) : std::sin(x)) * kDegree;
}
}

CSolarSystem::CSolarSystem()
    : m_RenderOrder{&m_Mercury, &m_Venus, &m_Mars, &m_Jupiter, &m_Saturn, &m_Uranus, &m_Neptune, &m_Pluto}
    , m_UpdateOrder{&m_Moon, &m_Mercury, &m_Venus, &m_Mars, &m_Jupiter, &m_Saturn, &m_Uranus, &m_Neptune, &m_Pluto}
{
}

void CSolarSystem::Init(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    SetTuningControl(tuning);
    GetParameter("StarrySky.Planets.ScaleAnimationSpeed", 3.0f);
    AddParameterLink("StarrySky.Planets.ScaleAnimationSpeed", [this](float speed) { m_Scale.speed = speed; });
    for (CPlanet* body : m_UpdateOrder)
        body->Init(sceneManager, tuning);
    m_Moon.entity->setVisible(true);
}

CPlanet* CSolarSystem::GetPlanet(const std::string& name)
{
    for (CPlanet* body : m_UpdateOrder)
        if (body->GetName() == name)
            return body;
    return nullptr;
}

void CSolarSystem::ComputeElements(double d)
{
    m_SunObject.ComputeSunOrbit(d);

    m_Moon.nodeLongitude = kMoonElements.N.At(d) * kDegree;
    ComputeOrbit(m_Moon, kMoonElements, d, 0.0);
    m_Moon.ComputePerturbations(m_SunObject.M, m_SunObject.w);

    // The planets' longitudes move with the precession since the epoch of the elements.
    const double precession = -3.82394e-5 * kDegree * d;
    CPlanet* const planets[] = {&m_Mercury, &m_Venus, &m_Mars, &m_Jupiter, &m_Saturn, &m_Uranus, &m_Neptune};
    for (size_t k = 0; k < std::size(planets); ++k)
        ComputeOrbit(*planets[k], kPlanetElements[k], d, precession);
    ComputePlutoPosition(d, m_Pluto);
    AddPlanetaryPerturbations();
}

void CSolarSystem::AddPlanetaryPerturbations()
{
    const double Mj = m_Jupiter.M;
    const double Ms = m_Saturn.M;
    const double Mu = m_Uranus.M;
    m_Jupiter.longitude += Term(-0.332, 2 * Mj - 5 * Ms, -67.6) + Term(-0.056, 2 * Mj - 2 * Ms, 21) +
                           Term(0.042, 3 * Mj - 5 * Ms, 21) + Term(-0.036, Mj - 2 * Ms, 0) +
                           Term(0.022, Mj - Ms, 0, true) + Term(0.023, 2 * Mj - 3 * Ms, 52) +
                           Term(-0.016, Mj - 5 * Ms, -69);
    m_Saturn.longitude += Term(0.812, 2 * Mj - 5 * Ms, -67.6) + Term(-0.229, 2 * Mj - 4 * Ms, -2, true) +
                          Term(0.119, Mj - 2 * Ms, -3) + Term(0.046, 2 * Mj - 6 * Ms, -69) +
                          Term(0.014, Mj - 3 * Ms, 32);
    m_Saturn.latitude += Term(-0.020, 2 * Mj - 4 * Ms, -2, true) + Term(0.018, 2 * Mj - 6 * Ms, -49);
    m_Uranus.longitude += Term(0.040, Ms - 2 * Mu, 6) + Term(0.035, Ms - 3 * Mu, 33) + Term(-0.015, Mj - Mu, 20);
}

void CSolarSystem::SortRenderOrder()
{
    std::sort(m_RenderOrder.begin(), m_RenderOrder.end(), [](const CPlanet* a, const CPlanet* b) {
        return static_cast<float>(a->distance) > static_cast<float>(b->distance);
    });
    for (size_t i = 0; i < m_RenderOrder.size(); ++i)
        if (Ogre::Entity* entity = m_RenderOrder[i]->entity)
            entity->setRenderQueueGroupAndPriority(46, static_cast<uint16_t>(m_RenderOrder[i]->renderPriorityBase + i));
}

void CSolarSystem::Update(const CSun* sun)
{
    const double julianDate = GetTimeSettings().GetJulianDate();
    const double d = julianDate - 2451543.5;
    ComputeElements(d);
    const double obliquity = 0.4090929593627069 - 6.218608124855796e-9 * d;
    SortRenderOrder();

    m_Scale.Step();
    for (CPlanet* body : m_UpdateOrder)
    {
        body->scaleFactor = body == &m_Moon ? m_Scale.current.moon : m_Scale.current.planets;
        body->julianDate = julianDate;
        body->UpdatePosition(sun, m_SunObject.longitude, m_SunObject.distance, obliquity);
    }
}
}
