#pragma once

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Leaf;

// Leaves dropping from a scene's trees in waves: every phase blends a leaf
// count, a launch interval and a phase length between two of three intensity
// levels (Max, Med, Min); while fewer leaves than the count are in the air,
// one more is launched from a random point of a disc around one of the area
// nodes. The leaves are clones of the scene's leaf models made once and
// reused. The scene fills the area nodes and leaf models, calls AddToTuning
// and then Update once per frame (render thread); times in seconds.
class LeafFall
{
public:
    struct Level
    {
        uint64_t leafCount = 0;
        float intervalMin = 0.0f;
        float intervalMax = 0.0f;
        float duration = 0.0f;
    };

    LeafFall();
    ~LeafFall();
    LeafFall(const LeafFall&) = delete;
    LeafFall& operator=(const LeafFall&) = delete;

    // Links the levels, area radius, base direction, speeds and scale under
    // the prefix ("Leaffalls.<group>."); no defaults.
    void AddToTuning(TuningControl* tuning, const std::string& prefix);
    // Adds leaves up to the Max leaf count; names continue from the current count.
    void CreateLeaves();
    void Update(float dt);

    std::vector<Ogre::SceneNode*> areaNodes;
    std::vector<Ogre::Entity*> leafModels;
    std::vector<std::shared_ptr<Leaf>> leaves;
    TuningControl* tuningControl = nullptr;
    Level max{20, 0.5f, 0.5f, 3.0f};
    Level min{5, 1.5f, 1.5f, 10.0f};
    Level med{10, 0.8f, 0.8f, 20.0f};
    Level current;
    float phaseEnd = -1.0f;
    float clock = 0.0f;
    float nextLaunchTime = 0.0f;
    float areaRadius = 0.0f;
    Ogre::Vector3 baseFallDirection = Ogre::Vector3::ZERO;
    std::string tuningPrefix;
    float minSpeed = 0.0f;
    float maxSpeed = 0.0f;
    float scale = 1.0f;

private:
    void StartPhase();
    void Launch(Leaf& leaf);

    CTuningControlListener m_Links;
};
