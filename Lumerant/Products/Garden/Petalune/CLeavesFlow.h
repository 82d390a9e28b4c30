#pragma once

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <memory>
#include <string>
#include <vector>

class CShadowVolumes;

namespace Garden
{
// Leaves carried along a line as if by a current: they start at random points
// of a start segment at "LeavesPerSecond", travel at "MoveSpeed" toward a
// point near the end point, sway sideways by Perlin noise
// ("PositionNoise.Strength", "PositionNoise.Scale") at their size "Scale",
// and go idle when they have covered their path. Leaves take speed, size and
// noise when they start. Each pool entry clones one of the templates once
// (under the root, "<template>_flow_<n>") and is reused; the pool grows to
// 100, 200, 400 ... entries. Clones stay in the scene manager. Load thread to
// set up, then Update on the render thread; times in seconds.
class CLeavesFlow : public CTuningControlListener
{
public:
    struct Leaf
    {
        bool active = false;
        Ogre::Vector3 position = Ogre::Vector3::ZERO;
        Ogre::Vector3 direction = Ogre::Vector3::ZERO;
        float speed = 0.0f;
        float travelled = 0.0f;
        float length = 0.0f;
        // Null until the leaf first starts.
        Ogre::SceneNode* node = nullptr;
        // Across the path, level.
        Ogre::Vector3 side = Ogre::Vector3::ZERO;
        float noiseSeed = 0.0f;
        float noiseScale = 0.0f;
        float noiseStrength = 0.0f;
    };

    explicit CLeavesFlow(Ogre::SceneManager* sceneManager);
    ~CLeavesFlow() override;

    CLeavesFlow(const CLeavesFlow&) = delete;
    CLeavesFlow& operator=(const CLeavesFlow&) = delete;

    // Links the parameters below the prefix ("<prefix>.LeavesPerSecond", ...); each applies at once.
    void AddToTuning(TuningControl* tuning, const std::string& prefix);
    void Update(float dt);

    // Leaves start on the segment first..second and head for end.
    void SetPath(const Ogre::Vector3& first, const Ogre::Vector3& second, const Ogre::Vector3& end);
    // Without templates the stream runs but makes no leaf.
    std::vector<Ogre::SceneNode*> templates;
    // When set, every new clone is shaded by the volumes.
    std::shared_ptr<CShadowVolumes> shadowVolumes;

    const std::vector<Leaf>& GetLeaves() const { return m_Leaves; }
    float GetEmittedTime() const { return m_EmittedTime; }
    float GetStreamTime() const { return m_StreamTime; }

private:
    Leaf& AcquireLeaf();
    void StartLeaf(Leaf& leaf, const Ogre::Vector3& start, const Ogre::Vector3& direction, float length);
    void MoveLeaf(Leaf& leaf, float dt) const;

    std::vector<Leaf> m_Leaves;
    float m_LeavesPerSecond = 0.0f;
    float m_EmittedTime = 0.0f;
    float m_StreamTime = 0.0f;
    Ogre::Vector3 m_FirstStart = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_SecondStart = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_End = Ogre::Vector3::ZERO;
    Ogre::SceneManager* m_SceneManager;
    int m_CloneCounter = 0;
    float m_NoiseStrength = 0.0f;
    float m_NoiseScale = 0.0f;
    float m_MoveSpeed = 0.0f;
    float m_Scale = 0.0f;
};
}
