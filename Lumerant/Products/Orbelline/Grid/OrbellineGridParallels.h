#pragma once

#include "Orbelline/Grid/OrbellineGridPart.h"

namespace Orbelline3D
{
// The parallels: a degree number on every 15th parallel at longitudes 0,
// 90, 180 and 270, the equator named at four tunable longitudes, and a ray
// test of the equator.
class COrbellineGridParallels : public COrbellineGridPart
{
public:
    using COrbellineGridPart::COrbellineGridPart;

    void CreateCaptions() override;
    std::vector<Ogre::Vector3> GetCaptionCentres(uint32_t objectId) override;
    void Init(TuningControl* tuning, const std::string& prefix) override;
    void AddPickObjects(CObjectPicker* picker) override;
    Intersection IntersectLine(const Ogre::Ray& ray, int64_t lineIndex) const override;
    bool IsPrimeLine(const std::string& name) const override { return name == kSceneObjectName; }

    // The number's text of the parallel at latitude (degrees).
    static std::wstring NumberText(float latitude);

    static constexpr const char* kSceneObjectName = "HG_Equator";

private:
    size_t m_uEquatorCaptionCount = 4;
    std::vector<float> m_CaptionLongitude;
    std::vector<CStaticText3D::TextHandle> m_EquatorCaptions;
    float m_fNumbersSize = 0.0f;
};
}
