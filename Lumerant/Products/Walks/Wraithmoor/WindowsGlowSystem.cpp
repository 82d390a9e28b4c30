#include "Walks/Wraithmoor/WindowsGlowSystem.h"

#include <CGlobalTimer.h>
#include <EngineLookups.h>
#include <MaterialCloning.h>
#include <RandomGenerators.h>
#include <Rand15.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <regex>

namespace Wraithmoor3D
{
namespace
{
// Windows draw after the scene's opaque objects.
constexpr Ogre::uint8 kWindowQueue = 51;

Ogre::Pass* FirstPassOfEntity(Ogre::Entity* entity)
{
    return FindFirstPass(entity->getSubEntity(0)->getMaterial());
}

// The constant on the pass's vertex program, when it has one that declares it.
void SetOffset(Ogre::Pass* pass, float offset)
{
    if (pass->hasVertexProgram())
        SetNamedConstantIfExists(pass->getVertexProgramParameters(), "textureOffset", offset);
}
}

WindowsGlowSystem::TWindowGlow::TWindowGlow(Ogre::Entity* windowEntity)
    : entity(windowEntity)
{
    entity->setRenderQueueGroup(kWindowQueue);
}

void WindowsGlowSystem::TWindowGlow::ShowGhost(const Ogre::TexturePtr& picture, float speed)
{
    Ogre::Pass* pass = FirstPassOfEntity(entity);
    Ogre::TextureUnitState* unit = pass ? pass->getTextureUnitState("Ghost") : nullptr;
    if (!unit)
        return;
    unit->setTexture(picture);
    // It enters from either side at random.
    if (Rand15() % 2 == 1)
    {
        textureOffset = 1.0f;
        offsetSpeed = -speed;
    }
    else
    {
        textureOffset = -1.0f;
        offsetSpeed = speed;
    }
    SetOffset(pass, textureOffset);
    if (pass->hasFragmentProgram())
        SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "ghostPresent", 1.0f);
}

void WindowsGlowSystem::TWindowGlow::UpdateOffset()
{
    textureOffset += offsetSpeed * CGlobalTimer::getSingleton().delta;
    if (Ogre::Pass* pass = FirstPassOfEntity(entity))
        SetOffset(pass, textureOffset);
}

void WindowsGlowSystem::TWindowRoom::AddEntity(Ogre::Entity* entity)
{
    windows.emplace_back(entity);
    entity->setVisible(false);
    Ogre::SubEntity* subEntity = entity->getSubEntity(0);
    const std::string former = subEntity->getMaterialName();
    const std::string own = former + "_" + entity->getName();
    CloneMaterial("Windows", own, "General");
    ReapplyCloneProperties(former, own);
    subEntity->setMaterialName(own, Ogre::RGN_AUTODETECT);
}

void WindowsGlowSystem::TWindowRoom::SetVisible(bool visible)
{
    for (TWindowGlow& window : windows)
        window.entity->setVisible(visible);
}

void WindowsGlowSystem::AddWindow(Ogre::Entity* entity)
{
    entity->setVisible(false);
    std::smatch match;
    const std::string& name = entity->getName();
    if (!std::regex_match(name, match, MakeTextRegex("\\w+(\\d\\d)_(\\d\\d)")) || entity->getNumSubEntities() == 0)
        return;
    const int room = std::stoi(match[1].str());
    // Room 00 has no slot: such a window stays dark.
    if (room < 1)
        return;
    if (m_rooms.size() < static_cast<size_t>(room))
        m_rooms.resize(room);
    m_rooms[room - 1].AddEntity(entity);
}

void WindowsGlowSystem::AddToTuningControl(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    const float maxRooms = static_cast<float>(m_roomMaxNumber);
    for (const auto& [name, value] : {std::pair<const char*, float>{".GhostTimeFrom", m_ghostTimeFrom},
                                      {".GhostTimeTo", m_ghostTimeTo},
                                      {".GhostSpeedFrom", m_ghostSpeedFrom},
                                      {".GhostSpeedTo", m_ghostSpeedTo},
                                      {".RoomLightTimeFrom", m_roomLightTimeFrom},
                                      {".RoomLightTimeTo", m_roomLightTimeTo},
                                      {".RoomMaxNumber", maxRooms}})
        GetParameter(prefix + name, value);
    AddParameterLink(prefix + ".GhostTimeFrom", prefix + ".GhostTimeTo", [this](float from, float to) {
        m_ghostTimeFrom = from;
        m_ghostTimeTo = to;
    });
    AddParameterLink(prefix + ".GhostSpeedFrom", prefix + ".GhostSpeedTo", [this](float from, float to) {
        m_ghostSpeedFrom = from;
        m_ghostSpeedTo = to;
    });
    AddParameterLink(prefix + ".RoomLightTimeFrom", prefix + ".RoomLightTimeTo", [this](float from, float to) {
        m_roomLightTimeFrom = from;
        m_roomLightTimeTo = to;
    });
    AddParameterLink(prefix + ".RoomMaxNumber", [this](float value) { m_roomMaxNumber = static_cast<int>(value); });
}

void WindowsGlowSystem::UpdateGhosts()
{
    if (m_ghostCountdown.Advance() > 0.0f)
        return;
    m_ghostCountdown.Restart(RandomFloat(m_ghostTimeFrom, m_ghostTimeTo));
    int litWindows = 0;
    for (const TWindowRoom& room : m_rooms)
        if (room.lit)
            litWindows += static_cast<int>(room.windows.size());
    if (litWindows <= 0 || m_ghostPictures.empty())
        return;
    int skipped = Rand15() % litWindows;
    for (TWindowRoom& room : m_rooms)
    {
        if (!room.lit)
            continue;
        for (TWindowGlow& window : room.windows)
        {
            if (skipped-- > 0)
                continue;
            const float speed = RandomFloat(m_ghostSpeedFrom, m_ghostSpeedTo);
            const Ogre::TexturePtr& picture = m_ghostPictures[Rand15() % m_ghostPictures.size()];
            window.ShowGhost(picture, speed);
            return;
        }
    }
}

void WindowsGlowSystem::UpdateWindows()
{
    if (m_firstUpdate)
    {
        m_firstUpdate = false;
        const int attempts = Rand15() % RoomMax();
        for (int attempt = 0; attempt < attempts; ++attempt)
            TurnOnRandomRoom();
    }
    for (TWindowRoom& room : m_rooms)
    {
        for (TWindowGlow& window : room.windows)
            window.UpdateOffset();
        if (room.countdown.Advance() > 0.0f)
            continue;
        room.SetVisible(false);
        if (room.lit)
            --m_litRooms;
        room.lit = false;
    }
    if (m_roomCountdown.Advance() > 0.0f)
        return;
    if (m_litRooms < RoomMax())
        TurnOnRandomRoom();
    m_roomCountdown.Restart(RandomFloat(m_roomLightTimeFrom, m_roomLightTimeTo) / RoomMax());
}

void WindowsGlowSystem::TurnOnRandomRoom()
{
    const int darkRooms = static_cast<int>(m_rooms.size()) - m_litRooms;
    if (darkRooms <= 0)
        return;
    int skipped = Rand15() % darkRooms;
    const float darkAtLeast = m_roomLightTimeFrom / RoomMax();
    for (TWindowRoom& room : m_rooms)
    {
        if (room.lit)
            continue;
        if (!(room.countdown.Advance() < -darkAtLeast))
            continue;
        if (skipped-- > 0)
            continue;
        room.SetVisible(true);
        room.countdown.Restart(RandomFloat(m_roomLightTimeFrom, m_roomLightTimeTo));
        room.lit = true;
        ++m_litRooms;
        return;
    }
}
}
