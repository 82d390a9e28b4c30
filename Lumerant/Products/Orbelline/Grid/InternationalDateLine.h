#pragma once

#include "Orbelline/Grid/OrbellineGridPart.h"

namespace Orbelline3D
{
// The date line: the entity "IDL" of the grid pack, named once north and
// once south of the equator where the line passes the caption latitudes,
// and pickable within 100 units (times the zoom) of the line.
class CInternationalDateLine : public COrbellineGridPart
{
public:
    using COrbellineGridPart::COrbellineGridPart;

    void CreateCaptions() override;
    std::vector<Ogre::Vector3> GetCaptionCentres(uint32_t objectId) override;
    void Init(TuningControl* tuning, const std::string& prefix) override;
    void AddPickObjects(CObjectPicker* picker) override;
    Intersection IntersectLine(const Ogre::Ray& ray, int64_t lineIndex) const override;
    bool IsPrimeLine(const std::string& name) const override { return name == kSceneObjectName; }

    float GetCaptionLatitudeN() const { return m_fCaptionLatitudeN; }
    float GetCaptionLatitudeS() const { return m_fCaptionLatitudeS; }

    static constexpr const char* kSceneObjectName = "HG_IDL";

private:
    // The caption's five points northwards from latitude start in steps of
    // step degrees at longitude, with its spacing.
    void LayNameCaption(const std::wstring& label, float start, float step, float longitude, float captionLatitude,
                        float spacing);

    float m_fCaptionLatitudeN = 30.0f;
    float m_fCaptionLatitudeS = -30.0f;
};
}
