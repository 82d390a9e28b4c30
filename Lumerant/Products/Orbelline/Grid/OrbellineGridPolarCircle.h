#pragma once

#include "Orbelline/Grid/OrbellineGridPart.h"

namespace Orbelline3D
{
// A circle of latitude in each hemisphere (the polar circles; the tropics
// derive from it), each named at tunable longitudes, the southern captions
// first; pickable through its names and by a ray test of either circle.
class COrbellineGridPolarCircle : public COrbellineGridPart
{
public:
    COrbellineGridPolarCircle(Ogre::SceneManager* sceneManager, CStaticText3D* sharedText, CHeightMap* heightMap,
                              size_t captionsPerHemisphere);

    void CreateCaptions() override;
    // The southern captions' centres for the southern line's id, else the northern ones'.
    std::vector<Ogre::Vector3> GetCaptionCentres(uint32_t objectId) override;
    void Init(TuningControl* tuning, const std::string& prefix) override;
    void AddPickObjects(CObjectPicker* picker) override;
    // Line index 0 is the northern circle, any other the southern one.
    Intersection IntersectLine(const Ogre::Ray& ray, int64_t lineIndex) const override;
    bool IsPrimeLine(const std::string& name) const override;

    // The circle's latitude and the names of its two lines, whose labels
    // and ids are looked up anew.
    void SetCircle(float latitude, const std::string& northernName, const std::string& southernName);

    float GetCircleLatitude() const { return m_fCircleLatitude; }

private:
    void LayHemisphere(float latitude, const LineName& name, const Ogre::ColourValue& colour,
                       const std::vector<float>& longitudes);

    float m_fCircleLatitude = 66.56222534f;
    std::string m_NorthernName;
    std::string m_SouthernName;
    LineName m_Northern;
    LineName m_Southern;
    size_t m_uCaptionsPerHemisphere;
    std::vector<float> m_NorthernLongitudes;
    std::vector<float> m_SouthernLongitudes;
};
}
