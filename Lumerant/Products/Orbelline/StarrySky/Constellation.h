#pragma once

#include "Orbelline/StarrySky/ConstellationImage.h"
#include "Orbelline/StarrySky/StarrySkyPickObject.h"

#include <OgreVector3.h>

#include <memory>
#include <string>
#include <vector>

namespace Orbelline3D
{
class CStarrySky;

// A constellation of the sky: its two figure sets as strips of catalogue
// star indices, its boundary on the sky sphere, the centre of its figure,
// and a pick object hit by rays that pass inside its boundary. Named "CON_"
// followed by the name in the constellation file.
class CConstellation : public CStarrySkyPickObject
{
public:
    using Strips = std::vector<std::vector<uint32_t>>;

    CConstellation(const std::string& name, Ogre::SceneManager* sceneManager, const CStarrySky* sky);

    Ogre::Vector3 GetPosition() const override;
    void SetScale(float, float) override {}
    int GetType() const override { return 0; }
    void DebugDraw() override {}
    bool IntersectsBoundsLocal(const Ogre::Ray&, float, float) const override { return true; }
    // A hit when the ray, looking towards the centre, passes strictly
    // inside the boundary; on it or outside is a miss.
    CObjectPicker::Hit IntersectLocal(const Ogre::Ray& ray, float screenX, float screenY) const override;

    // The centre of the figure stars of both sets: the middle of their
    // right ascension and declination ranges, across 0 h when they straddle
    // it. Throws std::out_of_range for an index past the catalogue.
    void ComputeCentre();
    // The centre, then the artwork laid over the figure's extent under parent.
    void CreateImage(TuningControl* tuning, Ogre::Entity* artwork, Ogre::SceneNode* parent);
    // Whether a star of figure set B lies within the images' view angle of
    // the view direction, seen from the camera (world frame; rotation from
    // the frame of the stars to the world).
    bool IsInView(const Ogre::Vector3& cameraPosition, const Ogre::Vector3& viewDirection,
                  const Ogre::Quaternion& skyRotation) const;

    // Moves the centre point (the caption's and the pick position) off the
    // figure's centre by the given degrees of declination and right ascension.
    void ShiftCentre(float declination, float rightAscension);

    const std::string& GetName() const { return m_Name; }
    CConstellationImage& GetImage() { return m_Image; }
    bool IsImageCreated() const { return m_ImageCreated; }
    const Ogre::Vector3& GetCentrePoint() const { return m_CentrePoint; }
    float GetCentreRightAscension() const { return m_CentreRightAscension; }
    float GetCentreDeclination() const { return m_CentreDeclination; }

    Strips linesA;
    Strips linesB;
    std::vector<Ogre::Vector3> boundary;
    std::vector<std::shared_ptr<CConstellation>> related;

private:
    // The range of the figure stars' right ascensions and declinations.
    struct Extent
    {
        float minRa = 1000.0f;
        float maxRa = -1000.0f;
        float minDec = 1000.0f;
        float maxDec = -1000.0f;
        float smallestAbove180 = 1000.0f;
        float largestUpTo180 = -1000.0f;
        // The figure's western and eastern right ascensions; across 0 h the
        // eastern one lies beyond 360.
        float West() const;
        float East() const;
    };
    Extent FigureExtent() const;
    Ogre::Vector3 SkyPoint(float declination, float rightAscension) const;

    Ogre::SceneManager* m_SceneManager;
    const CStarrySky* m_Sky;
    Ogre::Vector3 m_CentrePoint = Ogre::Vector3::ZERO;
    float m_CentreRightAscension = 0.0f;
    float m_CentreDeclination = 0.0f;
    std::string m_Name;
    CConstellationImage m_Image;
    bool m_ImageCreated = false;
};
}
