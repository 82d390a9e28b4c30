#pragma once

#include "Orbelline/Grid/OrbellineGridPolarCircle.h"

namespace Orbelline3D
{
// The tropics: circles of the polar circles' kind drawn dashed, the dash
// texture "Dash.png" repeating along the line by DashLength.
class COrbellineGridTropic : public COrbellineGridPolarCircle
{
public:
    using COrbellineGridPolarCircle::COrbellineGridPolarCircle;

    void CreateRenderables() override;
    void Init(TuningControl* tuning, const std::string& prefix) override;
    // Dresses every group's material for dashed lines.
    void ApplyDash();

    float GetDashLength() const { return m_fDashLength; }

private:
    float m_fDashLength = 5.0f;
};
}
