#pragma once

#include "Orbelline/Picker/GeomObject.h"
#include "Orbelline/Planes/PlaneClock.h"
#include "Orbelline/Planes/PlaneTrace.h"

#include <CTuningControlListener.h>

#include <OgreColourValue.h>
#include <OgreVector.h>

#include <list>
#include <string>
#include <vector>

namespace Ogre
{
class Entity;
class SceneNode;
}

namespace Orbelline3D
{
class CPlaneGroup;

// One airplane of the globe: it starts and retires only where the camera
// cannot see it, flies a great circle at a constant distance from the globe's
// centre toward the targets the dispatcher picks, banks through its turns,
// fades behind the globe, trails contrails from its "Dummy_" child nodes and
// blinks its lights on the night side. Its node's +Y points up from the globe
// and +Z along the flight. Also a pick object that follows its node.
class CPlane : public CObjectPicker::CGeomObject, public CTuningControlListener
{
public:
    // Hidden and idle; the entity gets a material of its own made from the
    // source material "Planes" and the model's own textures and colours.
    CPlane(Ogre::Entity* entity, CPlaneGroup* group);
    ~CPlane() override;

    void AddToTuning(TuningControl* tuning);
    // Places the plane where the camera cannot see it and starts a flight;
    // with no target zone to fly to the plane stays idle.
    void StartFlight();
    // One flight step (nothing while idle).
    void Fly();
    // Retires the plane when forced or out of sight; else notes it was seen.
    void Update(bool force);
    // 1 where the camera sees the point fully, 0 behind the globe.
    float GetVisibility(const Ogre::Vector3& point) const;
    // A new plane on a copy of the node tree, numbered with the first free
    // suffix; owned by the caller.
    CPlane* Clone();
    void SetFog(float start, float end, const Ogre::ColourValue& colour);
    CObjectPicker::Hit Intersect(const Ogre::Ray& ray, float screenX, float screenY) const override;

    void UpdateTracePoints(float step);
    void InitLights();
    void UpdateLights();
    void SetLightsEnabled(bool enabled);

    Ogre::SceneNode* GetNode() const { return m_Node; }
    Ogre::Entity* GetEntity() const { return m_Entity; }
    // The direction of flight: the node's Z axis.
    Ogre::Vector3 GetHeading() const;
    const std::string& GetName() const { return m_Name; }
    const std::vector<Ogre::SceneNode*>& GetEmitters() const { return m_Emitters; }
    const std::vector<PlaneTrace>& GetTraces() const { return m_Traces; }
    bool IsFlying() const { return m_bFlying; }
    float GetRadius() const { return m_fRadius; }
    // Radians of arc about the globe's centre per second.
    float GetAngularSpeed() const { return m_fAngularSpeed; }
    float GetFlightDuration() const { return m_fFlightDuration; }
    float GetLastVisibleTime() const { return m_fLastVisibleTime; }
    float GetTotalTurn() const { return m_fTotalTurn; }
    float GetRemainingTurn() const { return m_fRemainingTurn; }
    float GetReferenceSpeed() const { return m_fReferenceSpeed; }
    int GetTextureCount() const { return m_nTextureCount; }
    bool AreLightsEnabled() const { return m_bLightsEnabled; }
    const std::list<Ogre::Entity*>& GetRedLights() const { return m_RedLights; }
    const std::list<Ogre::Entity*>& GetWhiteLights() const { return m_WhiteLights; }
    const std::list<Ogre::Entity*>& GetLightBillboards() const { return m_LightBillboards; }

    PlaneClock clock;
    PlaneClock lightClock;

private:
    struct LightTimings
    {
        float phase = 3.0f;
        float redOn = 0.7f;
        float whiteOffset = 1.2f;
        float whiteOn = 0.7f;
    };

    void HideLightBillboards();
    // Turn and bank of this step in radians; steers toward the target when no turn runs.
    void Steer(float step, const Ogre::Vector3& up, const Ogre::Vector3& forward, float& turn, float& bank);
    void SetViewAlpha(float alpha);
    void LayTraces(float time);
    void AdvanceTraces(float time);

    Ogre::Entity* m_Entity = nullptr;
    Ogre::SceneNode* m_Node = nullptr;
    std::vector<Ogre::SceneNode*> m_Emitters;
    std::string m_Name;
    CPlaneGroup* m_Group = nullptr;
    bool m_bFlying = false;
    float m_fRadius = 0.0f;
    float m_fAngularSpeed = 0.0f;
    float m_fLastVisibleTime = 0.0f;
    float m_fTotalTurn = 0.0f;
    float m_fRemainingTurn = 0.0f;
    float m_fFlightDuration = 0.0f;
    int m_nTextureCount = 1;
    float m_fReferenceSpeed = 0.0f;
    std::vector<PlaneTrace> m_Traces;

    LightTimings m_Timings;
    std::list<Ogre::Entity*> m_RedLights;
    std::list<Ogre::Entity*> m_WhiteLights;
    std::list<Ogre::Entity*> m_LightBillboards;
    Ogre::SceneNode* m_SunNode = nullptr;
    float m_fBorderStart = 0.0f;
    float m_fBorderWidth = 0.0f;
    bool m_bLightsEnabled = false;
};
}
