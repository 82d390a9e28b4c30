#pragma once

#include "Finnavar/Fish/BodyWave.h"

#include <CAcceleratedValue.h>

#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <string>

class TuningControl;

namespace Finnavar3D
{
class Shark;

// A remora riding on a shark: it sits on one of the shark's remora points,
// follows the point's bone as the shark's body bends, wobbles a little and
// waves its own body. Free (hidden, no shark, point −1) or attached (shown).
// Nodes and entity belong to the scene; made, dealt out and stepped by its
// RemoraSchool on the scene's frame thread.
class Remora
{
public:
    Remora(Ogre::SceneNode* node, Ogre::Entity* entity, const std::string& objectName);

    // Rides on the shark's point (its node's present orientation kept) at the given size.
    void Attach(Shark* shark, int pointIndex, float size);
    // Free: hidden, no shark.
    void Detach();
    void LoadParameters(TuningControl* tuning);
    // One step of dt seconds; nothing while free.
    void Update(float dt);

    Shark* GetShark() const { return m_Shark; }
    int GetPointIndex() const { return m_PointIndex; }
    Ogre::Entity* GetEntity() const { return m_Entity; }
    Ogre::SceneNode* GetNode() const { return m_Node; }
    BodyWave& GetBodyWave() { return m_BodyWave; }

    float noiseFrequency = 0.0f;
    float noiseScale = 0.0f;
    Ogre::Vector3 noiseStrength = Ogre::Vector3::ZERO;

private:
    Ogre::SceneNode* m_Node;
    Ogre::Entity* m_Entity;
    std::string m_ObjectName;
    Ogre::Quaternion m_AttachOrientation = Ogre::Quaternion::IDENTITY;
    float m_Time = 0.0f;
    float m_WaveSpeedFactor = 10.0f;
    float m_WaveSpeedLimit = 5.0f;
    Shark* m_Shark = nullptr;
    int m_PointIndex = -1;
    float m_NoiseTimeOffset;
    CAcceleratedValue m_Bend;
    BodyWave m_BodyWave;
};
}
