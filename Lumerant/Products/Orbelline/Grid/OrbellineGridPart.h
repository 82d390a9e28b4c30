#pragma once

#include "Common/Logging/LogOnce.h"

#include "Orbelline/Captions/StaticText3D.h"
#include "Orbelline/Captions/StaticText3DPickerObject.h"
#include "Orbelline/Grid/GridGeometry.h"
#include "Orbelline/Grid/GridLineNames.h"
#include "Orbelline/Picker/ObjectPicker.h"

#include <CTuningControlListener.h>

#include <OgreColourValue.h>
#include <OgreMaterial.h>
#include <OgreRay.h>
#include <OgreVector.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ogre
{
class Camera;
}

namespace Orbelline3D
{
class CHeightMap;
class CLineRenderable;

// The lines of one group of a grid part, drawn as one wide line.
struct GridLineGroup
{
    // World positions, in scene-pack order.
    std::vector<std::vector<Ogre::Vector3>> polylines;
    // With the closing point of each polyline when polylines are closed.
    uint64_t pointCount = 0;
    CLineRenderable* renderable = nullptr;
    Ogre::MaterialPtr material;
    // Red in the lowest byte, alpha in the highest.
    uint32_t colour = 0;
    float LineWidth = 0.0f;
    float alpha = 0.0f;
    float MaxAlpha = 0.0f;
    float AlphaDecrement = 0.0f;
    int16_t Priority = 0;
    // Shaded with the main shade instead of the grid shade.
    bool mainShade = false;
};

// One caption a grid part laid.
struct GridCaption
{
    CStaticText3D* text = nullptr;
    // In the part node's space: where the caption faces the camera from.
    Ogre::Vector3 anchor = Ogre::Vector3::ZERO;
    CStaticText3D::TextHandle handle;
};

// A grid caption as a pick object; a class of its own so that a part tells
// its caption pick objects from its line pick objects.
class COrbellineGridTextObject : public CStaticText3DPickerObject
{
public:
    using CStaticText3DPickerObject::CStaticText3DPickerObject;
};

// One part of the globe's coordinate grid (meridians, parallels, a pair of
// circles, the date line, the terminator): its lines, taken from the grid's
// scene pack by a name pattern and sorted into named groups, each drawn as
// one wide line in its own material clone; its captions, degree numbers in
// the grid's shared text and line names in its own text. It fades in and
// out, can show its prime line alone, fades what faces away from the camera
// and offers pick objects. The kinds lay their captions, make their pick
// objects and test rays against their lines.
//
// Calling order: the constructor; the owner sets name, pattern, prime group
// and flags; CollectLines; Init; DrawLines; InitCaptions;
// SetRenderQueueGroup; every frame Update; SetRelativeScale on zoom changes.
class COrbellineGridPart : public CTuningControlListener
{
public:
    struct Intersection
    {
        bool hit = false;
        float distance = 0.0f;
    };
    // Red, green, blue and strength, as "v4ShadeColor" takes them.
    using Shade = Ogre::Vector4;

    COrbellineGridPart(Ogre::SceneManager* sceneManager, CStaticText3D* sharedText, CHeightMap* heightMap);
    ~COrbellineGridPart() override;

    COrbellineGridPart(const COrbellineGridPart&) = delete;
    COrbellineGridPart& operator=(const COrbellineGridPart&) = delete;

    virtual void CreateMaterial();
    virtual void CreateRenderables();
    virtual void CreateCaptions() = 0;
    virtual void UpdateAlpha();
    // World centres of the part's name captions (of the line the id names,
    // for the kinds with a line per hemisphere).
    virtual std::vector<Ogre::Vector3> GetCaptionCentres(uint32_t objectId) = 0;
    virtual void CollectLines(Ogre::SceneManager* gridScene);
    virtual void Init(TuningControl* tuning, const std::string& prefix);
    virtual void DrawLines();
    // Lays and builds the captions once.
    virtual void InitCaptions();
    virtual void SetRelativeScale(float scale);
    virtual void Update(const Ogre::Camera* camera);
    virtual void SetRenderQueueGroup(uint8_t group);
    virtual void AddPickObjects(CObjectPicker* picker) = 0;
    virtual void RemovePickObjects(CObjectPicker* picker);
    virtual Intersection IntersectLine(const Ogre::Ray& ray, int64_t lineIndex) const;
    virtual bool HasObjectID(uint32_t objectId) const;
    // Whether the scene-object name denotes the part's prime line.
    virtual bool IsPrimeLine(const std::string& name) const = 0;

    void SetVisible(bool visible, bool animate);
    void SetPrimeLinesVisible(bool visible, bool animate);

    // Set by the owner before CollectLines.
    void SetPartName(const std::string& name) { m_PartName = name; }
    void SetNamePattern(const std::string& pattern) { m_NamePattern = pattern; }
    void SetPrimeGroupName(const std::string& name) { m_PrimeGroupName = name; }
    void SetOpenPolylines(bool open) { m_bOpenPolylines = open; }
    void SetNamesShown(bool shown) { m_bNamesShown = shown; }
    void SetWidthScale(float scale);

    const std::string& GetPartName() const { return m_PartName; }
    const std::map<std::string, GridLineGroup>& GetLineGroups() const { return m_LineGroups; }
    const std::vector<GridCaption>& GetCaptions() const { return m_Captions; }
    const std::vector<CObjectPicker::ObjectPtr>& GetPickObjects() const { return m_PickObjects; }
    CStaticText3D* GetOwnText() const { return m_OwnText.get(); }
    Ogre::SceneNode* GetNode() const { return m_Node; }
    bool IsVisible() const { return m_bVisible; }
    bool IsPrimeShown() const { return m_bPrimeShown; }
    bool IsFading() const { return m_fMainFadeStart >= 0.0f; }
    float GetMainAlpha() const { return m_fMainAlpha; }
    float GetPrimeAlpha() const { return m_fPrimeAlpha; }
    float GetGlobeRadius() const { return m_fGlobeRadius; }
    float GetRelativeScale() const { return m_fRelativeScale; }
    const Shade& GetGridShade() const { return m_GridShade; }

protected:
    // The line's database id for its pick objects; false, with a log line
    // once while the part lives, when the database links no object to the
    // name (it then gets none).
    bool PickIdOf(const LineName& name, const std::string& sceneObjectName, uint32_t& objectId);

    GridLineGroup& Group(const std::string& name) { return m_LineGroups[name]; }
    // The surface's distance from the centre there, or the globe radius without a height map.
    float SurfaceRadius(float latitude, float longitude) const;
    // Appends a caption laid along the path and returns its handle.
    CStaticText3D::TextHandle LayCaption(CStaticText3D* text, const CSpline& path, const Ogre::Vector3& offset,
                                         const std::wstring& label, const Ogre::ColourValue& colour, bool centred,
                                         float spacing, const Ogre::Vector3& anchor);
    // World centres of the own text's captions of these handles.
    std::vector<Ogre::Vector3> OwnCaptionCentres(const std::vector<CStaticText3D::TextHandle>& handles) const;
    // The handles of the caption records [first, last).
    std::vector<CStaticText3D::TextHandle> CaptionHandles(size_t first, size_t last) const;
    // Appends and registers one pick object.
    void AddPickObject(CObjectPicker* picker, const CObjectPicker::ObjectPtr& object);
    // A caption pick object for each of the handles, named and with the id given.
    void AddCaptionPickObjects(CObjectPicker* picker, const std::vector<CStaticText3D::TextHandle>& handles,
                               const std::string& name, uint32_t objectId);
    // Where the ray meets the globe's sphere, hits from inside counted.
    Intersection IntersectGlobe(const Ogre::Ray& ray) const;
    // The same while the part or its prime line shows, with the latitude
    // and longitude of the point met in the space turned by rotation;
    // false otherwise.
    bool MeetShownGlobe(const Ogre::Ray& ray, Intersection& globe, GlobeAngles& angles,
                        const Ogre::Quaternion& rotation = Ogre::Quaternion::IDENTITY) const;
    // Caption pick objects for the handles, named by the line, when the
    // database knows it (Otherwise none, and a log line).
    void AddLineCaptionPickObjects(CObjectPicker* picker, const std::vector<CStaticText3D::TextHandle>& handles,
                                   const std::string& sceneObjectName);
    // For a part of one line: a caption pick object for each caption, then
    // the line's own pick object (line index 0).
    void AddLinePickObjects(CObjectPicker* picker, const std::string& sceneObjectName);
    // Replaces the own text by one hanging on the part's node.
    void AttachOwnTextToNode();

    Ogre::SceneManager* m_SceneManager;
    Ogre::SceneNode* m_Node = nullptr;
    std::map<std::string, GridLineGroup> m_LineGroups;
    CStaticText3D* m_SharedText;
    std::unique_ptr<CStaticText3D> m_OwnText;
    std::vector<GridCaption> m_Captions;
    bool m_bVisible = true;
    bool m_bOpenPolylines = false;
    bool m_bNamesShown = true;
    float m_fGlobeRadius = 18550.0f;
    float m_fWidthScale = 1.0f;
    float m_fRelativeScale = 1.0f;
    float m_fMinAlpha = 0.0f;
    float m_fAlphaPower = 2.0f;
    uint8_t m_uRenderQueueGroup = 99;
    float m_fTextSize = 0.0029f;
    float m_fLetterSpacing = 0.0f;
    Ogre::Vector3 m_TextDisplacement = Ogre::Vector3::ZERO;
    Ogre::ColourValue m_TextColor = Ogre::ColourValue::White;
    Ogre::ColourValue m_SpecialTextColor = Ogre::ColourValue::White;
    Shade m_GridShade{1.0f, 1.0f, 1.0f, 1.0f};
    Shade m_GridMainShade{1.0f, 1.0f, 1.0f, 1.0f};
    Shade m_GridTextShade{1.0f, 1.0f, 1.0f, 1.0f};
    Shade m_GridMainTextShade{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<CObjectPicker::ObjectPtr> m_PickObjects;
    std::string m_PartName = "OrbellineGrid";
    std::string m_NamePattern;
    std::string m_PrimeGroupName;
    CHeightMap* m_HeightMap;

private:
    // The part's clock advanced by the global timer's progress; returns it.
    float AdvanceClock();
    float FadeProgress(float start);
    void ShowRenderables();
    void ShowOwnText();
    void SetTextVisible(CStaticText3D& text, bool visible);
    void SetOwnTextQueueGroup(uint8_t group);
    GridLineGroup* PrimeGroup();
    void DestroyRenderable(GridLineGroup& group);

    float m_fLastGlobalTime = 0.0f;
    float m_fClock = 0.0f;
    bool m_bGlobalTimeRead = false;
    float m_fAnimationDuration = 0.3f;
    float m_fMainFadeStart = -1.0f;
    bool m_bMainFadeIn = false;
    float m_fMainAlpha = 1.0f;
    bool m_bPrimeShown = false;
    bool m_bPrimeFadeIn = false;
    float m_fPrimeFadeStart = -1.0f;
    float m_fPrimeAlpha = 1.0f;
    LogOnce m_LogOnce;
};
}
