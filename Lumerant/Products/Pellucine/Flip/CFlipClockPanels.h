#pragma once

#include "Pellucine/Flip/FlipMaterialGroup.h"
#include "Pellucine/Flip/FlipPanel.h"
#include "Pellucine/Panels/Object.h"

#include <OgreMaterial.h>

#include <atomic>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Pellucine3D
{
// The flip face: hour, minute and second cards that turn to each new
// number by the scene file's flap animations, with am and pm on a small
// card of the hour unit. While held (low power) new numbers are put on
// without turning.
class CFlipClockPanels
{
public:
    // Reads the time from the application's local time of the current second.
    explicit CFlipClockPanels(const std::tm& localTime);
    // Takes the scene's entries out of the shared panel tables.
    ~CFlipClockPanels();

    // Once a frame while the face is seen.
    void Update();
    void SetAmPm(bool isAM);
    // Puts the entity into the batch of its material and textures (at most
    // 60 entities a batch).
    void AddToMaterialGroup(Ogre::Entity* entity);
    void UpdateMaterialGroups();

    // Adds an animated object of a unit; the one with the longest animation
    // (the first of equal ones) is the unit's reference.
    enum Unit
    {
        Hours,
        Minutes,
        Seconds,
    };
    void AddObject(Unit unit, std::unique_ptr<Object> object);

    // The scene of the cards, given by the assembly.
    Ogre::SceneManager* m_SceneManager = nullptr;
    FlipUnit m_Units[3];
    bool m_TwelveHour = false;
    bool m_TwelveHourApplied = true;
    bool m_AmPmDirty = false;
    Ogre::Entity* m_FrontAmPm = nullptr;
    Ogre::Entity* m_BackAmPm = nullptr;
    Ogre::MaterialPtr m_FrontAmPmMaterial;
    Ogre::MaterialPtr m_BackAmPmMaterial;
    // The flap's sound.
    std::function<void()> m_FlipCallback;
    // Written by the host without the frame mutex.
    std::atomic<bool> m_Hold{false};
    std::atomic<bool> m_SharedMaterial{true};

    const std::vector<std::unique_ptr<Object>>& Objects(Unit unit) const { return m_Objects[unit]; }
    Object* Reference(Unit unit) const { return m_References[unit]; }
    const std::map<std::string, std::vector<FlipMaterialGroup>>& MaterialGroups() const { return m_MaterialGroups; }

private:
    // Shows a new number on a unit, flipping from the shown one unless
    // nothing was shown or the face is held.
    void ShowNumber(Unit unit, int value);

    const std::tm& m_LocalTime;
    std::vector<std::unique_ptr<Object>> m_Objects[3];
    Object* m_References[3] = {nullptr, nullptr, nullptr};
    int m_Shown[3] = {-1, -1, -1};
    bool m_PreviousIsAM = false;
    std::map<std::string, std::vector<FlipMaterialGroup>> m_MaterialGroups;
};
}
