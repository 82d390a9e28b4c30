#pragma once

#include "Orbelline/Ocean/ShipRoute.h"
#include "Orbelline/Picker/ObjectPicker.h"

#include <CTuningControlListener.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace Ogre
{
class Camera;
class Entity;
class SceneManager;
class SceneNode;
}

class TuningControl;

namespace Orbelline3D
{
// The ships and icebreakers of the globe: each vessel of the ships pack
// ("Ship01", "Icebreaker01", ...) sails one of its kind's closed routes
// ("Ship_Route01_01", ...) from a random point back to the route's start,
// with a scrolling wake, and leaves it there. A vessel appears and leaves
// only while the camera cannot see it, so none pops in or out in view.
class CShipControl : public CTuningControlListener
{
public:
    struct tagShip
    {
        bool active = false;
        // Made visible on this trip; the owner shows the node by it.
        bool shown = false;
        Ogre::SceneNode* node = nullptr;
        CShipRoute* route = nullptr;
        float position = 0.0f;
        // How often the position wrapped past the route's end on this trip.
        int32_t laps = 0;
        Ogre::Entity* wakeEntity = nullptr;
        float wakeSpeed = 0.0f;
        float wakeScroll = 0.0f;
        int32_t objectId = 0;
    };

    // The vessels' render queue group; within it the wake before the hull.
    static constexpr uint8_t kQueueGroup = 56;
    static constexpr unsigned short kHullPriority = 1000;
    static constexpr unsigned short kWakePriority = 0;

    // The picker is required; its pick objects for the vessels leave it with the control.
    CShipControl(Ogre::Camera* camera, TuningControl* tuning, CObjectPicker* picker);
    ~CShipControl() override;

    CShipControl(const CShipControl&) = delete;
    CShipControl& operator=(const CShipControl&) = delete;

    // Advances one kind (its vessels and routes) by a step in seconds.
    void UpdateShips(std::list<tagShip>& ships, std::vector<CShipRoute*>& routes, float step);

    std::list<tagShip> m_Ships;
    std::list<tagShip> m_Icebreakers;
    std::vector<CShipRoute*> m_ShipRoutes;
    std::vector<CShipRoute*> m_IcebreakerRoutes;
    // Written by the owner while the ships are hidden; it then skips UpdateShips.
    bool m_bPaused = false;
    float m_fSpeed = 0.0f;
    float m_fRadius = 0.0f;
    // The owner's step stays within [1 / fastest, 1 / slowest] seconds.
    float m_fSlowestStepRate = 0.0f;
    float m_fFastestStepRate = 0.0f;

    const std::vector<CObjectPicker::ObjectPtr>& GetPickObjects() const { return m_PickObjects; }

private:
    void InitShips(std::list<tagShip>& ships, std::vector<CShipRoute*>& routes, const std::string& shipPrefix,
                   const std::string& routePrefix);
    void InitVessel(tagShip& ship);
    void InitWake(tagShip& ship, Ogre::SceneNode* child);
    void InitRoutes(std::vector<CShipRoute*>& routes, const std::string& routePrefix);
    // Puts an idle vessel on a free route; false when none was found.
    bool StartTrip(tagShip& ship, std::vector<CShipRoute*>& routes, float step);
    void AdvanceShip(tagShip& ship, float step);
    void ScrollWake(tagShip& ship, float step);

    Ogre::SceneManager* m_SceneManager = nullptr;
    Ogre::Camera* m_Camera;
    CObjectPicker* m_Picker;
    std::vector<CObjectPicker::ObjectPtr> m_PickObjects;
};
}
