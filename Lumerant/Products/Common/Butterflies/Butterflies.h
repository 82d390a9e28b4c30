#pragma once

#include "Common/Butterflies/ButterflyPath.h"
#include "Common/Logging/LogOnce.h"

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <memory>
#include <vector>

class EntityObject;

// A swarm of butterflies flying random smooth paths inside a vertical
// cylinder (+Z up): a pool of clones of an animated template node, each in
// flight along its own ButterflyPath, fading in and out through its
// material's "Diffuse" unit (and an "opacity" program constant) and flapping
// its wings at a random speed. The scene sets the fields below, calls Init
// once after loading its files and Update every frame on the render thread
// with its own clock (seconds, never decreasing). The first flight starts at
// the first update. The clones stay nodes of the scene.
class Butterflies
{
public:
    struct Flight
    {
        std::unique_ptr<ButterflyPath> path;
        // Seconds of the owner's clock.
        float startTime;
    };

    Butterflies();
    ~Butterflies();
    Butterflies(Butterflies&&) noexcept;
    Butterflies& operator=(Butterflies&&) noexcept;

    // Makes clones "<node>_01" ... of the template under the root node until
    // there are count; a smaller count keeps the clones it has and flies fewer.
    void Init(Ogre::SceneManager* sceneManager, Ogre::SceneNode* templateNode, int count);
    // Stored with the frequency for the scene's settings; the paths alone move the butterflies.
    void SetOffsetAmplitude(float x, float y, float z) { m_NoiseStrength = Ogre::Vector3(x, y, z); }
    void Update(float time);

    // A flight's opacity t seconds in: fades in over the fade time, out over
    // the last fade time before the flight's duration.
    static float Alpha(float t, float duration, float fadeTime);

    const std::vector<Ogre::SceneNode*>& GetClones() const { return m_Clones; }
    const std::vector<Flight>& GetFlights() const { return m_Flights; }

    std::vector<ButterflyPath::Box> m_Boxes;
    Ogre::Vector3 m_Centre = Ogre::Vector3::ZERO;
    float m_Radius = 0.0f;
    // Full height of the band around m_Centre.z.
    float m_Height = 0.0f;
    // Seconds between flights.
    float m_NextIntervalFrom = 0.0f;
    float m_NextIntervalTo = 0.0f;
    float m_Scale = 1.0f;
    // Path length per second.
    float m_SpeedFrom = 1.0f;
    float m_SpeedTo = 1.0f;
    float m_AnimationSpeedFrom = 1.0f;
    float m_AnimationSpeedTo = 1.0f;
    // Seconds of the fade in and of the fade out.
    float m_FadeTime = 0.0f;
    Ogre::Vector3 m_NoiseFrequency = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_NoiseStrength = Ogre::Vector3::ZERO;

private:
    void StartFlight(float time);
    void Place(Ogre::SceneNode* clone, const Ogre::Affine3& transform, float alpha);
    void Fade(Ogre::SceneNode* clone, float alpha);

    std::vector<Ogre::SceneNode*> m_Clones;
    std::vector<Flight> m_Flights;
    std::vector<EntityObject*> m_CloneObjects;
    int m_Number = 0;
    float m_LastSpawnTime = 1.1754944e-38f;
    // 0 until the first spawn draws one.
    float m_NextInterval = 0.0f;
    LogOnce m_LogOnce;
};
