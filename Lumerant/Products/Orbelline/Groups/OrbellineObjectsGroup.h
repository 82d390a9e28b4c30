#pragma once

#include "Orbelline/Captions/CaptionBatch.h"
#include "Orbelline/ObjectsDB/OrbellineObject.h"

#include <CTuningControlListener.h>

#include <OgreColourValue.h>
#include <OgreCommon.h>
#include <OgreMatrix4.h>
#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TextureFont;
class TuningControl;

namespace Orbelline3D
{
class CWeather;

// The objects of one type of the objects database (cities, seas, stars...)
// as screen captions drawn by one caption batch and, when asked, as point
// markers. Per frame it keeps the labels readable: they appear and fade
// with the zoom, grow with the object's size up to a maximum, fade at the
// globe's limb, give way where they overlap, darken on the night side and
// carry the weather layer's labels with them. Its tuning lies under
// "Objects." and its type name.
class COrbellineObjectsGroup : public CTuningControlListener
{
public:
    // Something in front of the captions (a body of the sky) that hides them.
    class CCoveringObject
    {
    public:
        virtual ~CCoveringObject() = default;
        // True when it hides the rectangle {left, top, width, height} in
        // pixels of the current viewport.
        virtual bool IntersectsScreenRect(const float rect[4]) = 0;
    };

    struct IndividualCaption
    {
        Ogre::ColourValue colour = Ogre::ColourValue::White;
        float minimumSize = 0.0f;
        float maximumSize = 0.0f;
    };

    // A pair of values: a range {first, second} or a shift {x, y}.
    struct Pair
    {
        float first = 0.0f;
        float second = 0.0f;
    };

    COrbellineObjectsGroup();
    ~COrbellineObjectsGroup() override;

    // Completes the record (anchor, point, owner) and appends a copy.
    void AddObject(OrbellineObject& record);
    void CreatePoints(Ogre::SceneManager* sceneManager, const Ogre::FloatRect& textureRect, unsigned index);
    void SetFont(TextureFont* font, const std::string& outlineTextureName);
    void AddToTuning(const std::string& typeName, TuningControl& tuning);
    // Makes the caption batch anew from the records; none without a font.
    void CreateCaptions(const std::string& baseMaterialName);
    void SetShadowColor(const Ogre::ColourValue& colour);
    void SetLabelsSource(CWeather* weather);
    OrbellineObject* FindObject(const std::string& name);
    // Brings every object's height above the base radius down by the factor
    // (1: as in the database); the points follow unless m_bUnreducedPoints.
    void SetHeightReduction(float factor);
    // Lists the other group's records within 5° of each record (and those at
    // the centre) as its neighbours; a group may be given itself.
    void FindNeighbours(COrbellineObjectsGroup& other);
    // Eases the captions' cover alphas; with the overlap test, decides first
    // which captions are covered. Returns the number of cover flags changed.
    size_t UpdateVisibility(float scale, bool weatherOverlap, bool overlapTest, bool easing);
    // Projects, sizes, fades and places the captions and points of a frame.
    void UpdateCaptions(Ogre::Camera* scalingCamera, Ogre::Camera* viewCamera, const Ogre::Matrix4& worldTransform,
                        bool hidden, bool showFlagged);

    std::vector<OrbellineObject>& GetRecords() { return m_Records; }
    CCaptionBatch* GetCaptionBatch() const { return m_CaptionBatch.get(); }
    Ogre::BillboardSet* GetPoints() const { return m_Points; }
    // The record's caption handle (batch 0xFFFFFFFF: none).
    static CaptionHandle HandleOf(const OrbellineObject& record);

    float m_fBillboardSize = 100.0f;
    float m_fHeightScale = 1.0f;
    // The base radius the height reduction counts from.
    float m_fRadius = 0.0f;
    bool m_bUnreducedPoints = false;
    float m_fDisplayScale = 1.0f;
    Pair m_CaptionSizeRange;
    float m_fMaxCaptionScale = 0.0f;
    Pair m_FadeRange;
    Pair m_SecondFadeRange;
    float m_fMinimalVisibleScale = 0.0f;
    float m_fMinimalVisibleAlpha = 0.0f;
    Pair m_NameShift;
    Ogre::ColourValue m_CaptionColour = Ogre::ColourValue::White;
    float m_fFadeFactor = 0.0f;
    float m_fSecondFadeFactor = 0.0f;
    int32_t m_iCaptionFlags = 0;
    bool m_bWeatherLabels = false;
    bool m_bLivePositions = false;
    std::vector<std::weak_ptr<CCoveringObject>> m_CoveringObjects;
    float m_fCoverAlpha = 1.0f;
    Pair m_CoverScaleRange;
    float m_fMinVisibleAlpha = 0.0f;
    float m_fLineInterval = 0.0f;
    float m_fLetterSpacing = 0.0f;
    float m_fLightFactor = 0.0f;
    bool m_bLighting = false;
    float m_fCoverEasingSpeed = 1.0f;
    uint8_t m_uRenderQueueGroup = 99;

private:
    struct Coverage
    {
        bool caption = false;
        bool weatherLabel = false;
    };
    Coverage TestCoverage(OrbellineObject& record, bool weatherOverlap);
    // The weather label's own rectangle, when the record carries one.
    bool WeatherRect(const OrbellineObject& record, float rect[4]) const;
    void RemovePoint(OrbellineObject& record);
    void RebuildCaptions();
    void AddRecordTuning(OrbellineObject& record, const std::string& recordPrefix);

    std::vector<OrbellineObject> m_Records;
    Ogre::BillboardSet* m_Points = nullptr;
    TextureFont* m_Font = nullptr;
    CWeather* m_Weather = nullptr;
    std::string m_OutlineTextureName;
    std::map<std::string, IndividualCaption> m_IndividualCaptions;
    std::map<std::string, Pair> m_IndividualNameShifts;
    std::unique_ptr<CCaptionBatch> m_CaptionBatch;
    Ogre::ColourValue m_ShadowColour = Ogre::ColourValue::White;
    std::string m_TypeName;
};
}
