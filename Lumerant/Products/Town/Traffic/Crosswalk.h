#pragma once

#include <lua_Proxy.h>

#include <OgrePrerequisites.h>

#include <memory>
#include <string>
#include <vector>

class UnitController;

namespace Town3D
{
// A pedestrian crossing that cars and the scripts' pedestrians share. The
// traffic light writes its signal; the scripts report waiting and crossing
// pedestrians by messages ("Crosswalk occupied: <in-node>", "Crosswalk
// released: <in-node>") and by showing an in-node; the car system promotes
// waiting pedestrians and shows the out-nodes while they may go.
class Crosswalk : public lua_Proxy::MessageListener
{
public:
    // The lights' signal: cars have green, yellow, cars have red; no light.
    static constexpr int kSignalYellow = 0;
    static constexpr int kSignalNoLight = 1;
    static constexpr int kSignalCarsGreen = 2;
    static constexpr int kSignalCarsRed = 3;
    // The states: closed, cars may pass, the pedestrians' turn.
    static constexpr int kClosed = 0;
    static constexpr int kFreeForCars = 2;
    static constexpr int kPedestriansTurn = 3;

    // One crossing line, from where pedestrians step on to where they leave.
    struct CrossingEntry
    {
        Ogre::SceneNode* inNode = nullptr;
        Ogre::SceneNode* outNode = nullptr;
        bool occupied = false;
        bool waiting = false;
    };

    // Finds the lines "<name>_01_in"/"<name>_01_out", "<name>_02_..." up to
    // the first pair missing a node, and hides them. Hears the controller's
    // script messages when a controller is given, for as long as both exist:
    // either may go first.
    Crosswalk(Ogre::SceneManager* sceneManager, UnitController* controller, const std::string& name);
    ~Crosswalk();
    Crosswalk(const Crosswalk&) = delete;
    Crosswalk& operator=(const Crosswalk&) = delete;

    void OnMessage(const std::string& message) override;

    // A pedestrian is on a line, or, without a light, a script shows an in-node.
    bool IsOccupied() const;
    int GetState() const;
    bool IsFreeForCars() const { return GetState() == kFreeForCars; }
    bool IsPedestriansTurn() const { return GetState() == kPedestriansTurn; }

    // The car system's pass of each frame: waiting pedestrians go on the
    // pedestrians' turn, and the out-nodes tell the scripts when that is.
    void UpdateSignals();

    int m_signal = kSignalNoLight;
    std::vector<CrossingEntry> m_entries;

private:
    lua_Proxy* m_proxy = nullptr;
    std::weak_ptr<const void> m_proxyLifetime;
};
}
