#pragma once

#include "Orbelline/Grid/OrbellineGridPart.h"

namespace Orbelline3D
{
// The day-night terminator: a great circle in its node's equatorial plane,
// named four times along it, whose node turns every frame so that the
// circle stands across the scene's light "Sun". Its line and its captions
// have shades of their own.
class CTerminatorLine : public COrbellineGridPart
{
public:
    CTerminatorLine(Ogre::SceneManager* sceneManager, CStaticText3D* sharedText, CHeightMap* heightMap);

    void CreateCaptions() override;
    std::vector<Ogre::Vector3> GetCaptionCentres(uint32_t objectId) override;
    // Makes the circle; the grid pack is not used.
    void CollectLines(Ogre::SceneManager* gridScene) override;
    void Init(TuningControl* tuning, const std::string& prefix) override;
    void Update(const Ogre::Camera* camera) override;
    void AddPickObjects(CObjectPicker* picker) override;
    Intersection IntersectLine(const Ogre::Ray& ray, int64_t lineIndex) const override;
    bool IsPrimeLine(const std::string& name) const override { return name == kSceneObjectName; }

    static constexpr const char* kSceneObjectName = "HG_Terminator";
    static constexpr size_t kCirclePoints = 120;

private:
    // Turns the node across the light; keeps its orientation without a
    // light or with one along the globe's axis.
    void FaceLight();

    Shade m_TerminatorShade{1.0f, 1.0f, 1.0f, 1.0f};
    Shade m_TerminatorTextShade{1.0f, 1.0f, 1.0f, 1.0f};
};
}
