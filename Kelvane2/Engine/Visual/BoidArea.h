#pragma once

#include <CTuningControlListener.h>
#include <LocalClock.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class Boid;
class DebugLines;
class IObstacle;

// A flock flying in a box of the scene: clones a template entity once per
// member (the template is hidden), steps every boid, optionally in bounded
// fixed steps, and links the flock's settings to tuning parameters under a
// prefix (e.g. "Boids."). Owns its boids and obstacles; the clones and their
// nodes stay in the scene manager. Made after the scene files are loaded;
// Update runs on the scene's update thread, once per frame.
class BoidArea : public CTuningControlListener
{
public:
    // Reads the area's box, the flock size (count index 0..4 picks
    // "NumBoids_1".."NumBoids_5") and the wing-wave range, clones the template
    // into the flock and links the settings.
    BoidArea(Ogre::SceneManager* sceneManager, TuningControl* tuning, int countIndex, const std::string& templateName,
             const std::string& areaName, const std::string& tuningPrefix);
    // An empty area for subclasses that add boids and links themselves.
    explicit BoidArea(Ogre::SceneManager* sceneManager);
    ~BoidArea() override;

    // A visible clone of the entity, named "<entity>_clone<n>", on a new child
    // of the root node of the same name; hides the entity. Null for null.
    virtual Ogre::Entity* CloneEntity(Ogre::Entity* entity);
    // Links the settings table to the tuning tree; each link fires at once.
    virtual void AddToTuning();

    void CreateBoids();
    // A boid of a registered kind for an existing entity and node, placed at
    // random in the box; empty when either is missing. A kind nobody
    // registered throws std::bad_function_call.
    std::shared_ptr<Boid> AddBoid(const std::string& typeName, const std::string& entityName,
                                  const std::string& nodeName);
    // One frame of dt seconds.
    void Update(float dt);
    // Appends the twelve edges of the box in white.
    void DrawDebugBox(DebugLines& lines) const;
    // The box's edges when box is set, then every obstacle's shape when obstacles is.
    void DrawDebugShapes(DebugLines& lines, bool box, bool obstacles) const;
    // The factor of the frame time a scene steps the flock by.
    float GetSpeedFactor() const { return m_Clock.speed; }
    // Gives every boid an animation speed drawn from [minimum, maximum).
    void SetWingWaveSpeeds(float minimum, float maximum);

    // The per-boid settings under "SetToAll.": the parameter's name (after the
    // area's prefix) and the boid's field it sets, in the order they are linked.
    using SetToAllField = std::pair<const char*, float Boid::*>;
    static const std::vector<SetToAllField>& SetToAllFields();

    // Whether a point lies strictly inside the box.
    bool Contains(const Ogre::Vector3& point) const;
    const Ogre::Vector3& GetCenterOfMass() const { return m_CenterOfMass; }
    const Ogre::Vector3& GetAreaCenter() const { return m_AreaCenter; }
    const Ogre::Vector3& GetAreaDimensions() const { return m_AreaDimensions; }
    const std::vector<std::shared_ptr<Boid>>& GetBoids() const { return m_Boids; }
    const std::vector<std::shared_ptr<IObstacle>>& GetObstacles() const { return m_Obstacles; }
    // Scenes add their obstacles here.
    std::vector<std::shared_ptr<IObstacle>>& GetObstacles() { return m_Obstacles; }

    bool m_SmoothedUpdate = false;
    // Seconds: the longest step of the smoothed update.
    float m_MaxUpdateDelta = 0.1f;
    // The most steps of the smoothed update per frame.
    int32_t m_MaxUpdates = 10;

protected:
    // One simulation step of every boid, in order, around their mean position.
    void UpdateBoids(float dt);
    // Runs a zero step and keeps the longest step above twice its cost, as
    // measured by the area's clock.
    void CheckStepCost();
    std::string Name(const std::string& parameter) const { return m_TuningPrefix + parameter; }
    template <typename Setter>
    void ForEachBoid(Setter setter);

    Ogre::SceneManager* m_SceneManager;
    std::vector<std::shared_ptr<Boid>> m_Boids;
    Ogre::Vector3 m_AreaCenter = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_AreaDimensions{300.0f, 300.0f, 200.0f};
    Ogre::Vector3 m_CenterOfMass = Ogre::Vector3::ZERO;
    std::vector<std::shared_ptr<IObstacle>> m_Obstacles;
    LocalClock m_Clock;
    bool m_StepCheckPending = true;
    int32_t m_CountIndex = 0;
    std::string m_TemplateName;
    std::string m_BoidType = "Boid";
    // Ends with "." unless empty.
    std::string m_AreaName;
    std::string m_TuningPrefix;
    float m_WingWaveSpeedMin = 0.0f;
    float m_WingWaveSpeedMax = 0.0f;
};
