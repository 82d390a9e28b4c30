#pragma once

#include "Walks/Wraithmoor/Countdown.h"

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>

#include <string>
#include <vector>

namespace Wraithmoor3D
{
// The house windows of the haunted walk, lit room by room, with ghosts
// that slide past lit windows. A window is an entity named
// "<word><room>_<window>" (two digits each); all windows of a room light and
// go dark together. At most ".RoomMaxNumber" rooms are lit; a room is tried
// every (".RoomLightTimeFrom" .. ".RoomLightTimeTo") / max seconds and stays
// lit for that span; a room that went dark waits ".RoomLightTimeFrom" / max
// seconds before it may light again. Every ".GhostTimeFrom" ..
// ".GhostTimeTo" seconds a random window of a lit room shows one of the
// ghost pictures, sliding at ".GhostSpeedFrom" .. ".GhostSpeedTo" texture
// widths per second through its material's "Ghost" unit and the shader
// constants "textureOffset" and "ghostPresent". Each window draws with its
// own copy of the material "Windows". Set-up on the load thread, the two
// updates every frame on the render thread (ghosts first).
class WindowsGlowSystem : public CTuningControlListener
{
public:
    struct TWindowGlow
    {
        explicit TWindowGlow(Ogre::Entity* windowEntity);

        void ShowGhost(const Ogre::TexturePtr& picture, float speed);
        // Slides the ghost on by the frame's engine time.
        void UpdateOffset();

        Ogre::Entity* entity = nullptr;
        float textureOffset = 0.0f;
        float offsetSpeed = 0.0f;
    };

    struct TWindowRoom
    {
        void AddEntity(Ogre::Entity* entity);
        void SetVisible(bool visible);

        std::vector<TWindowGlow> windows;
        // Lit: the time left; dark: below 0, by the time since it went dark.
        Countdown countdown;
        bool lit = false;
    };

    WindowsGlowSystem() = default;
    WindowsGlowSystem(const WindowsGlowSystem&) = delete;
    WindowsGlowSystem& operator=(const WindowsGlowSystem&) = delete;

    void AddWindow(Ogre::Entity* entity);
    void AddGhostPicture(const Ogre::TexturePtr& picture) { m_ghostPictures.push_back(picture); }
    void AddToTuningControl(TuningControl* tuning, const std::string& prefix);

    void UpdateGhosts();
    void UpdateWindows();

    const std::vector<TWindowRoom>& GetRooms() const { return m_rooms; }
    int GetLitRooms() const { return m_litRooms; }
    int GetRoomMaxNumber() const { return m_roomMaxNumber; }

private:
    void TurnOnRandomRoom();
    // The tuned maximum; below 1 it counts as 1 (it divides the light times).
    int RoomMax() const { return m_roomMaxNumber < 1 ? 1 : m_roomMaxNumber; }

    std::vector<Ogre::TexturePtr> m_ghostPictures;
    Countdown m_ghostCountdown;
    std::vector<TWindowRoom> m_rooms;
    Countdown m_roomCountdown;
    int m_litRooms = 0;
    float m_ghostTimeFrom = 1.0f;
    float m_ghostTimeTo = 3.0f;
    float m_ghostSpeedFrom = 1.0f;
    float m_ghostSpeedTo = 3.0f;
    float m_roomLightTimeFrom = 10.0f;
    float m_roomLightTimeTo = 30.0f;
    int m_roomMaxNumber = 10;
    bool m_firstUpdate = true;
};
}
