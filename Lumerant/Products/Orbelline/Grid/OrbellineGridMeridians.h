#pragma once

#include "Orbelline/Grid/OrbellineGridPart.h"

namespace Orbelline3D
{
// The meridians: a degree number beside every 15th meridian on the
// parallels -60, 0 and 60, the prime meridian named north and south of the
// equator, and a ray test of the prime meridian.
class COrbellineGridMeridians : public COrbellineGridPart
{
public:
    using COrbellineGridPart::COrbellineGridPart;

    void CreateCaptions() override;
    std::vector<Ogre::Vector3> GetCaptionCentres(uint32_t objectId) override;
    void Init(TuningControl* tuning, const std::string& prefix) override;
    void AddPickObjects(CObjectPicker* picker) override;
    Intersection IntersectLine(const Ogre::Ray& ray, int64_t lineIndex) const override;
    bool IsPrimeLine(const std::string& name) const override { return name == kSceneObjectName; }

    // The number's text of the meridian at longitude (degrees, -180..165).
    static std::wstring NumberText(float longitude);

    static constexpr const char* kSceneObjectName = "HG_Prime Meridian";

private:
    // The prime meridian's caption centred on latitude centre.
    void LayPrimeCaption(const std::wstring& label, float extent, float width, float centre, float& spacing);

    float m_fHitLatitudeLimit = 88.0f;
    float m_fCaptionLatitudeN = 30.0f;
    float m_fCaptionLatitudeS = -30.0f;
    Ogre::Vector3 m_PrimeCaptionDisplacement = Ogre::Vector3::ZERO;
    std::vector<CStaticText3D::TextHandle> m_PrimeCaptions;
    float m_fNumbersSize = 0.0f;
};
}
