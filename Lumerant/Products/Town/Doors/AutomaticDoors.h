#pragma once

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <cfloat>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Object;
class TuningControl;

namespace Town3D
{
// A group of door leaves (or a barrier's arm) that play their scene-file
// animation: the opening frames while something is within the check radius of
// the group's centre, the closing frames while nothing is. A change of mind
// part-way reverses the movement from the point it has reached. What counts as
// something near is the subclass's choice. Made on the load thread after the
// scene's files are loaded; Update runs once a frame on the render thread,
// after the scene objects' animations are updated.
class AutomaticDoors : public CTuningControlListener
{
public:
    enum State
    {
        Closed = 0,
        Opening = 1,
        Open = 2,
        Closing = 3
    };

    // The leaves are the nodes whose whole names match the pattern.
    AutomaticDoors(Ogre::SceneManager* sceneManager, const std::string& leafPattern);
    ~AutomaticDoors() override;
    AutomaticDoors(const AutomaticDoors&) = delete;
    AutomaticDoors& operator=(const AutomaticDoors&) = delete;

    // Whether something is within the check radius.
    virtual bool ShouldOpen() = 0;

    // Frame ranges of the two movements and their speed. The first call
    // installs the callbacks that end them, one frame before the end of
    // each (the towns' ranges are 0..19 and 19..39). The leaf keeps them
    // after the doors have gone, when they do nothing.
    void SetAnimationParams(uint32_t openStart, uint32_t openEnd, uint32_t closeStart, uint32_t closeEnd,
                            float speed);
    // prefix + ".AnimationSpeed", ".CheckRadius" and ".DrawCheckSphere".
    void AddToTuning(TuningControl& tuning, const std::string& prefix);
    // One frame of the door logic.
    void Update();

    int GetState() const { return m_State; }
    const Ogre::Vector3& GetCenter() const { return m_Center; }
    const std::vector<Object*>& GetLeaves() const { return m_Leaves; }

protected:
    // The smallest distance from the centre to the position of one of the
    // items, the largest float for none; a distance that is no number is
    // passed over.
    template <class Items, class PositionOf>
    float NearestDistance(const Items& items, PositionOf positionOf) const
    {
        float nearest = FLT_MAX;
        for (const auto& item : items)
        {
            const float distance = m_Center.distance(positionOf(item));
            if (distance < nearest)
                nearest = distance;
        }
        return nearest;
    }

    std::vector<Object*> m_Leaves;
    Ogre::Vector3 m_Center = Ogre::Vector3::ZERO;
    float m_CheckRadius = 2.0f;

private:
    // Starts the movement over [firstFrame, lastFrame] from the point that
    // mirrors how far the running movement has got.
    void StartMovement(State state, uint32_t firstFrame, uint32_t lastFrame);

    int m_State = Closed;
    uint32_t m_OpenStartFrame = 0;
    uint32_t m_OpenEndFrame = 0;
    uint32_t m_CloseStartFrame = 0;
    uint32_t m_CloseEndFrame = 0;
    float m_AnimationSpeed = 1.0f;
    bool m_DrawCheckSphere = false;
    // Where in the animation the running movement started and how many
    // seconds of it it plays; 0 before the first.
    float m_MovementStart = 0.0f;
    float m_MovementLength = 0.0f;
    // Expires with the doors: the callbacks on the first leaf ask it.
    std::shared_ptr<const char> m_Lifetime = std::make_shared<const char>();
};
}
