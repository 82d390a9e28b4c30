#pragma once

#include "Orbelline/StarrySky/StarrySkyGridPart.h"

namespace Orbelline3D
{
// The declination circles of the sky map every 15 degrees (clamped to the
// tuned "MaxLatitude"), the celestial equator as the emphasised line, named
// at four right ascensions and pickable; the other circles carry their
// degrees with N or S at right ascensions 0, 90, 180 and 270.
class CStarrySkyGridParallels : public CStarrySkyGridPart
{
public:
    static constexpr const char* kEquatorName = "HG_Celestial equator";

    CStarrySkyGridParallels(Ogre::SceneManager* sceneManager, CStaticText3D* captionText, Ogre::SceneNode* parent);

    void CreateRenderables() override;
    void DrawLines() override;
    void CreateCaptions() override;
    std::vector<Ogre::Vector3> GetCaptionCentres() override;
    void Init(TuningControl* tuning, const std::string& prefix) override;
    // Hides the equator's names with the equator line.
    void Update(const Ogre::Camera* camera) override;
    void AddPickObjects(CObjectPicker* picker) override;
    // A hit within about 0.57 degrees of the equator, answered at the sky's distance.
    Intersection IntersectLine(const Ogre::Ray& ray) const override;
    bool IsPrimeLine(const std::string& name) const override { return name == kEquatorName; }

    const std::vector<CStaticText3D::TextHandle>& GetEquatorCaptions() const { return m_EquatorCaptions; }

protected:
    // A closed circle of the declination.
    void DrawCircle(class LineDrawer& drawer, float declination, uint32_t colour) const;

    uint64_t m_uCaptionCount = 4;
    std::vector<float> m_CaptionLongitudes;
    float m_fSpecialTextSize = 0.0f;
    float m_fMaxLatitude = 88.0f;
    std::vector<CStaticText3D::TextHandle> m_EquatorCaptions;
    uint64_t m_uSpecialStep = 360;
};
}
