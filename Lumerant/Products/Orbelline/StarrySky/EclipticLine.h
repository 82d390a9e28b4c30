#pragma once

#include "Orbelline/StarrySky/StarrySkyGridPart.h"

#include <array>

namespace Orbelline3D
{
// The ecliptic of the scene's date as a dashed great circle at the stars'
// distance, tilted about the equinox by the obliquity, named at four
// ecliptic longitudes and pickable ("HG_Ecliptic").
class CEclipticLine : public CStarrySkyGridPart
{
public:
    static constexpr const char* kSceneObjectName = "HG_Ecliptic";

    CEclipticLine(Ogre::SceneManager* sceneManager, CStaticText3D* captionText, Ogre::SceneNode* parent);

    // Computes the 73 points of the circle (the last one repeats the first).
    void CreateRenderables() override;
    void DrawLines() override;
    void CreateCaptions() override;
    std::vector<Ogre::Vector3> GetCaptionCentres() override;
    void Init(TuningControl* tuning, const std::string& prefix) override;
    void AddPickObjects(CObjectPicker* picker) override;
    // A hit within about 0.57 degrees of the circle (ray in the sky frame).
    Intersection IntersectLine(const Ogre::Ray& ray) const override;
    bool IsPrimeLine(const std::string& name) const override { return name == kSceneObjectName; }

    // The dash texture on the material; its period follows "DashLength".
    void ApplyDash();

    const std::vector<Ogre::Vector3>& GetPoints() const { return m_Points; }

private:
    // The direction of the vernal equinox at the stars' distance.
    static Ogre::Vector3 EquinoxPoint();

    std::array<float, 4> m_CaptionLongitudes{};
    std::vector<Ogre::Vector3> m_Points;
    float m_fDashLength = 5.0f;
};
}
