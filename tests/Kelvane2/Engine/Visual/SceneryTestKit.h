#pragma once

#include <TestMesh.h>

#include <CGlobalTimer.h>

#include <OgreColourValue.h>
#include <OgrePrerequisites.h>
#include <OgreTimer.h>
#include <OgreVector.h>

#include <cstdint>
#include <string>
#include <vector>

// The engine clock, advanced by hand: each Step is one frame of the given length.
class SteppedClock
{
public:
    SteppedClock()
        : m_Clock(&m_Timer)
    {
    }

    void Step(float seconds)
    {
        m_Clock.total += seconds;
        m_Clock.delta = seconds;
    }

private:
    Ogre::Timer m_Timer;
    CGlobalTimer m_Clock;
};

// Seeds the program's shared random generator for one test and puts the
// start-up seed back afterwards.
class SeededRandom
{
public:
    explicit SeededRandom(uint32_t seed);
    ~SeededRandom();
};

// An entity of the mesh on a new child of the root node, both named name.
Ogre::Entity* PlaceEntity(Ogre::SceneManager* sceneManager, const std::string& name, const Ogre::MeshPtr& mesh,
                          const Ogre::Vector3& position = Ogre::Vector3::ZERO);
// A 4 x 4 texture of one colour.
Ogre::TexturePtr MakeSolidTexture(const std::string& name, const Ogre::ColourValue& colour);
// A material of one pass with one texture unit per given name (no programs).
Ogre::MaterialPtr MakePlainMaterial(const std::string& name, const std::vector<std::string>& units);
// The first three floats of every vertex of a sub-mesh's own vertex data.
std::vector<Ogre::Vector3> ReadPositions(const Ogre::SubMesh* subMesh);
