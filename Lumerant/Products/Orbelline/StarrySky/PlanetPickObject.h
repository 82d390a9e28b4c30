#pragma once

#include "Orbelline/StarrySky/Planet.h"
#include "Orbelline/StarrySky/SpherePickObject.h"

#include <OgreSceneNode.h>

namespace Orbelline3D
{
// A planet or the moon, picked by a sphere as large as its drawn body.
class CPlanetPickObject : public CSpherePickObject
{
public:
    CPlanetPickObject(const std::unordered_set<uint32_t>& objectIds, const TypeLookup& lookupType, CPlanet* planet)
        : CSpherePickObject(objectIds, lookupType, planet->node)
        , m_Planet(planet)
    {
    }

    // 30 x the factors that scale the planet's node.
    float GetRadius() const override
    {
        return 30.0f * m_Planet->size * m_Planet->distanceFactor * m_Planet->scaleFactor;
    }

private:
    CPlanet* m_Planet;
};

// The sun, picked by a sphere of the radius its owner tunes.
class CSunPickObject : public CSpherePickObject
{
public:
    using CSpherePickObject::CSpherePickObject;

    float GetRadius() const override { return radius; }

    float radius = 1.0f;
};
}
