#pragma once

#include "Orbelline/StarrySky/StarrySkyGridPart.h"

#include <array>
#include <memory>
#include <optional>

namespace Ogre
{
class Entity;
}

namespace Orbelline3D
{
// The observer's horizon: a circle at the dip of an observer standing at
// "Camera.StarrySky.ObserverHeight" above a planet of "OrbellineRadius",
// under a node of its own that the grid turns every frame so that its -Z
// axis points to the observer's zenith; a glow band rising from it whose
// colour follows the sun's altitude (night, morning, day, evening, from the
// light "Sun"); four captions ("HG_Horizon") in a text set of its own, which
// follows the line's fade rather than the grid's shared captions.
class CHorizonLine : public CStarrySkyGridPart
{
public:
    static constexpr const char* kSceneObjectName = "HG_Horizon";

    CHorizonLine(Ogre::SceneManager* sceneManager, CStaticText3D* captionText, Ogre::SceneNode* horizonNode);
    ~CHorizonLine() override;

    void CreateRenderables() override;
    void DrawLines() override;
    void CreateCaptions() override;
    // The line's alpha, and the band's.
    void UpdateAlpha() override;
    std::vector<Ogre::Vector3> GetCaptionCentres() override;
    void Init(TuningControl* tuning, const std::string& prefix) override;
    // Lays the captions anew every time, in a new text set.
    void InitCaptions() override;
    // The horizon's own groups whatever the argument: band 96, line 98, captions 99.
    void SetRenderQueueGroup(uint8_t group) override;
    void AddPickObjects(CObjectPicker* picker) override;
    // A hit where the ray's point on the sphere lies at the dip (world-space ray).
    Intersection IntersectLine(const Ogre::Ray& ray) const override;
    bool IsPrimeLine(const std::string& name) const override { return name == kSceneObjectName; }
    void SetRelativeScale(float scale) override;

    // Every frame after the parts' Update: levels the node under the camera,
    // colours the band by the sun, and fades the own captions with the line.
    void UpdateHorizon(const Ogre::Camera* camera);
    // The band anew (none with 0 segments).
    void CreateGradient();
    void DestroyGradient();
    // Colours 0 to 1, red, green, blue and alpha.
    void SetMorningColor(float r, float g, float b, float a);
    void SetDayColor(float r, float g, float b, float a);
    void SetEveningColor(float r, float g, float b, float a);
    void SetNightColor(float r, float g, float b, float a);

    // Degrees below the level plane of the observer's geometric horizon;
    // none (logged once) when the radius and height leave it undefined.
    std::optional<float> Dip();
    Ogre::Entity* GetGradientEntity() const { return m_GradientEntity; }
    const Ogre::MaterialPtr& GetGradientMaterial() const { return m_GradientMaterial; }
    CStaticText3D* GetOwnText() const { return m_OwnText.get(); }
    const std::vector<SkyGridCaption>& GetOwnCaptions() const { return m_OwnCaptions; }
    // The band colour last worked out from the sun.
    const Ogre::ColourValue& GetBandColour() const { return m_BandColour; }

private:
    void SetBandColour(const char* constant, Ogre::ColourValue& colour, float r, float g, float b, float a);
    void SetOwnTextQueueGroup(uint8_t group);
    std::unique_ptr<CStaticText3D> MakeOwnText() const;
    // The band's colour for the sine of the sun's altitude, rising or setting.
    Ogre::ColourValue PhaseColour(float sunHeight, bool rising) const;

    std::array<float, 4> m_CaptionAzimuths{};
    float m_fPlanetRadius = 0.0f;
    float m_fObserverHeight = 0.0f;
    std::vector<SkyGridCaption> m_OwnCaptions;
    std::unique_ptr<CStaticText3D> m_OwnText;
    Ogre::Entity* m_GradientEntity = nullptr;
    Ogre::MaterialPtr m_GradientMaterial;
    uint64_t m_uGradientSegments = 0;
    float m_fGradientHeight = 0.0f;
    Ogre::ColourValue m_MorningColor = Ogre::ColourValue::White;
    Ogre::ColourValue m_DayColor = Ogre::ColourValue::White;
    Ogre::ColourValue m_EveningColor = Ogre::ColourValue::White;
    Ogre::ColourValue m_NightColor = Ogre::ColourValue::White;
    float m_fMorningCentre = 0.0f;
    float m_fMorningLength = 0.0f;
    float m_fEveningCentre = 0.0f;
    float m_fEveningLength = 0.0f;
    Ogre::ColourValue m_BandColour = Ogre::ColourValue::White;
    bool m_bDipReported = false;
};
}
