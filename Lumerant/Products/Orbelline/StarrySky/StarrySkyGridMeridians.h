#pragma once

#include "Orbelline/StarrySky/StarrySkyGridPart.h"

namespace Orbelline3D
{
// The hour circles of the sky map, every 15 degrees of right ascension from
// pole to pole (up to the tuned "MaxLatitude"), those every 90 degrees as
// emphasised lines, with the hours "0h" to "23h" at declinations -60, 0 and 60.
class CStarrySkyGridMeridians : public CStarrySkyGridPart
{
public:
    CStarrySkyGridMeridians(Ogre::SceneManager* sceneManager, CStaticText3D* captionText, Ogre::SceneNode* parent);

    void CreateRenderables() override;
    void DrawLines() override;
    void CreateCaptions() override;
    std::vector<Ogre::Vector3> GetCaptionCentres() override;
    void Init(TuningControl* tuning, const std::string& prefix) override;
    void AddPickObjects(CObjectPicker*) override {}
    bool IsPrimeLine(const std::string&) const override { return false; }

protected:
    // One line per step of longitude (those on multiples of the special step
    // left out, unless it is 0), each of segments segments.
    void DrawMeridians(CLineRenderable* renderable, uint64_t segments, uint64_t step);

    float m_fMaxLatitude = 88.0f;
    float m_fCaptionLatitudeN = 30.0f;
    float m_fCaptionLatitudeS = -30.0f;
    Ogre::Vector3 m_PrimeCaptionDisplacement = Ogre::Vector3::ZERO;
    uint64_t m_uSpecialStep = 90;
    std::vector<CStaticText3D::TextHandle> m_NamedCaptions;
};
}
