#pragma once

#include "Marivelle/Units/UnitManager.h"

#include <IObstacle.h>

#include <memory>
#include <utility>

namespace Finnavar3D
{
// The underwater scene's unit manager: its units are sharks, every unit
// swims at the scene's initial height plus its level times the level height
// (the units take the level height's whole part, the manager keeps the
// value), the sharks' skins are clones of "FinnavarShark", and the sharks'
// eye material loses its caustic projection with the units. Owned by the
// scene; one thread at a time.
class FinnavarManager : public Marivelle3D::UnitManager
{
public:
    FinnavarManager() { m_TemplateMaterialName = "FinnavarShark"; }

    Marivelle3D::Unit* CreateUnit(Marivelle3D::UnitPrototype* prototype) override;
    // The open-sea parameters, then ".Parameters.CloneParameters.InitialHeight"
    // (−150) into every unit and ".LevelHeight" (50) as the level height.
    void LoadParameters(int option) override;
    void SetLevelHeight(float height) override;
    // Strips "Projection" from the eye material of every unit with eyes, then
    // deletes the units as the open-sea manager does.
    void DestroyUnits() override;

    void AddObstacle(std::shared_ptr<IObstacle> obstacle) { m_Obstacles.push_back(std::move(obstacle)); }
    void ClearObstacles() { m_Obstacles.clear(); }

    float GetLevelHeight() const { return m_LevelHeight; }
    float GetInitialHeight() const { return m_InitialHeight; }
    void SetInitialHeight(float height);
    int GetLevelCount() const { return m_LevelCount; }
    void SetLevelCount(int count) { m_LevelCount = count; }

private:
    float m_LevelHeight = 10.0f;
    float m_InitialHeight = -150.0f;
    int m_LevelCount = 0;
};
}
