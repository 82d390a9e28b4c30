#pragma once

#include "Orbelline/Captions/StaticText3D.h"
#include "Orbelline/Picker/ObjectPicker.h"

#include <CTuningControlListener.h>

#include <OgreColourValue.h>
#include <OgreMaterial.h>
#include <OgreRay.h>
#include <OgreVector.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Ogre
{
class Camera;
class SceneManager;
class SceneNode;
}

namespace Orbelline3D
{
class CLineRenderable;

// One caption of a sky-grid part: the point on the sphere it belongs to and
// its text in the caption text set.
struct SkyGridCaption
{
    Ogre::Vector3 anchor = Ogre::Vector3::ZERO;
    CStaticText3D::TextHandle handle;
};

// One kind of line of the sky-map grid (hour circles, declination circles,
// their minor lines, the ecliptic, the horizon): its main and emphasised
// lines as two wide-line renderables in a clone of "StarrySkyGrid" under the
// parent node (the sky node, so that it turns with the stars), its captions
// in the grid's shared text set, its fade on its own clock, its tuning under
// "StarrySkyGrid." + name, and its pick objects. The kinds compute their
// points, lay their captions and test rays against their lines.
//
// Calling order: the constructor; Init (material, renderables, tuning links,
// whose first calls draw the lines); InitCaptions; SetRenderQueueGroup;
// SetVisible; AddPickObjects; then Update every frame. Load and render
// thread of the owning scene, one at a time.
class CStarrySkyGridPart : public CTuningControlListener
{
public:
    struct Intersection
    {
        bool hit = false;
        float distance = 0.0f;
    };

    // Where the sky lies from the centre; the ecliptic and the ray tests
    // answer at this distance.
    static constexpr float kSkyRadius = 3e8f;

    CStarrySkyGridPart(Ogre::SceneManager* sceneManager, CStaticText3D* captionText, Ogre::SceneNode* parent);
    ~CStarrySkyGridPart() override;

    CStarrySkyGridPart(const CStarrySkyGridPart&) = delete;
    CStarrySkyGridPart& operator=(const CStarrySkyGridPart&) = delete;

    virtual void CreateMaterial();
    // Builds the renderables for the vertex counts; the kinds set the counts first.
    virtual void CreateRenderables();
    virtual void DrawLines() = 0;
    virtual void CreateCaptions() = 0;
    // "alpha" of the line material from the fade and the tuned alpha.
    virtual void UpdateAlpha();
    // World centres of the part's named captions.
    virtual std::vector<Ogre::Vector3> GetCaptionCentres() = 0;
    virtual void Init(TuningControl* tuning, const std::string& prefix);
    // Lays the captions once.
    virtual void InitCaptions();
    // The fade step and the captions' alphas.
    virtual void Update(const Ogre::Camera* camera);
    virtual void SetRenderQueueGroup(uint8_t group);
    virtual void AddPickObjects(CObjectPicker* picker) = 0;
    // Whether the world-space ray meets the part's line, and at what distance.
    virtual Intersection IntersectLine(const Ogre::Ray& ray) const;
    virtual bool HasObjectID(uint32_t objectId) const;
    // Whether the scene-object name denotes the part's line.
    virtual bool IsPrimeLine(const std::string& name) const = 0;
    virtual void SetRelativeScale(float scale);

    // Hiding with animation fades the lines out and hides them afterwards.
    void SetVisible(bool visible, bool specialVisible, bool animated);
    // Whether the direction points away from the up of the view the grid was
    // made for (more than 90 degrees); the kinds lay their captions to run
    // the other way then, so that they read upright in that view.
    bool IsOppositeToCamera(const Ogre::Vector3& direction) const;
    // The grid-wide line width factor, on every renderable.
    void SetWidthScale(float scale);
    // Unregisters and drops the part's pick objects.
    void RemovePickObjects(CObjectPicker* picker);

    // The up direction of the view, in the frame of the part's node.
    void SetViewUp(const Ogre::Vector3& up) { m_ViewUp = up; }
    const std::string& GetName() const { return m_Name; }
    Ogre::SceneNode* GetParentNode() const { return m_ParentNode; }
    CLineRenderable* GetMainLines() const { return m_MainLines; }
    CLineRenderable* GetSpecialLines() const { return m_SpecialLines; }
    const Ogre::MaterialPtr& GetMaterial() const { return m_Material; }
    uint64_t GetMainVertexCount() const { return m_uMainVertexCount; }
    uint64_t GetSpecialVertexCount() const { return m_uSpecialVertexCount; }
    const std::vector<SkyGridCaption>& GetCaptions() const { return m_Captions; }
    const std::vector<CObjectPicker::ObjectPtr>& GetPickObjects() const { return m_PickObjects; }
    CStaticText3D* GetCaptionText() const { return m_CaptionText; }
    bool IsVisible() const { return m_bVisible; }
    float GetFadeStart() const { return m_fFadeStart; }
    float GetFadeAlpha() const { return m_fFadeAlpha; }
    float GetGridRadius() const { return m_fGridRadius; }
    uint8_t GetRenderQueueGroup() const { return m_uRenderQueueGroup; }

protected:
    // Red in the lowest byte, as the line vertices take it.
    static uint32_t PackColour(const Ogre::ColourValue& colour);
    // The sky point at declination and longitude (degrees) and radius.
    static Ogre::Vector3 SkyPoint(float declination, float longitude, float radius);
    // Where right ascension 0 lies in the sky frame, in degrees of longitude.
    static float EquinoxLongitude();
    // The five-point path of a caption, keyed by chord length.
    static CSpline CaptionPath(const Ogre::Vector3 (&points)[5]);
    // Adds the text along the path, standing on the sphere (its up is minus
    // the middle point's direction), and records the caption.
    CStaticText3D::TextHandle LayCaption(CStaticText3D* text, const CSpline& path, const Ogre::Vector3& middle,
                                         const std::wstring& label, const Ogre::ColourValue& colour, bool centred,
                                         float spacing, const Ogre::Vector3& anchor,
                                         std::vector<SkyGridCaption>& captions);
    static std::vector<CStaticText3D::TextHandle> HandlesOf(const std::vector<SkyGridCaption>& captions);
    // World centres of the texts of these handles in the set.
    static std::vector<Ogre::Vector3> CaptionCentres(const CStaticText3D& text,
                                                     const std::vector<CStaticText3D::TextHandle>& handles);
    // A caption pick object for each handle, then the line's geometry object
    // (turned with the sky unless fixed to the observer), named by the line.
    void AddNamedPickObjects(CObjectPicker* picker, CStaticText3D* text,
                             const std::vector<CStaticText3D::TextHandle>& handles,
                             const std::string& sceneObjectName, bool turnsWithSky);
    // Where the world-space ray meets the grid's sphere, while the part shows.
    bool MeetShownSphere(const Ogre::Ray& ray, Ogre::Vector3& point) const;
    // Whether a point lies within the band about the great circle whose pole
    // is axis: the cosine of its elevation against the limit.
    static float CosineOfElevation(const Ogre::Vector3& point, const Ogre::Vector3& axis);
    // A vertex-program constant of the material, when its program has it.
    static void SetVertexConstant(const Ogre::MaterialPtr& material, const char* name, float value);
    // "alpha" of the main and the emphasised lines.
    void SetLineAlpha(float alpha);
    // The own clock advanced by the global timer's progress; returns it.
    float ReadClock();

    Ogre::MaterialPtr m_Material;
    // The emphasised lines' own copy, so that each kind of line keeps its width.
    Ogre::MaterialPtr m_SpecialMaterial;
    Ogre::SceneManager* m_SceneManager;
    Ogre::SceneNode* m_ParentNode;
    CLineRenderable* m_MainLines = nullptr;
    CLineRenderable* m_SpecialLines = nullptr;
    CStaticText3D* m_CaptionText;
    std::vector<SkyGridCaption> m_Captions;
    float m_fWidthScale = 1.0f;
    float m_fLineWidth = 1.0f;
    float m_fSpecialLineWidth = 2.0f;
    const float m_fWidthMultiplier = 1.0f;
    bool m_bVisible = true;
    // Lines carry a texture coordinate along them (the ecliptic, the horizon).
    bool m_bDash = false;
    float m_fAlphaFactor = 1.0f;
    float m_fGridRadius = 18550.0f;
    uint64_t m_uStep = 15;
    uint64_t m_uSegments = 10;
    uint64_t m_uMainVertexCount = 0;
    uint64_t m_uSpecialVertexCount = 0;
    // Degrees of arc per font unit of caption text.
    float m_fTextSize = 0.0029f;
    float m_fLetterSpacing = 0.0f;
    uint8_t m_uRenderQueueGroup = 43;
    uint16_t m_uPriority = 0;
    uint16_t m_uSpecialPriority = 0;
    Ogre::Vector3 m_TextDisplacement = Ogre::Vector3::ZERO;
    Ogre::ColourValue m_TextColor = Ogre::ColourValue::White;
    Ogre::ColourValue m_SpecialTextColor = Ogre::ColourValue::White;
    Ogre::ColourValue m_LineColor = Ogre::ColourValue::White;
    Ogre::ColourValue m_SpecialLineColor = Ogre::ColourValue::White;
    float m_fFadeStart = -1.0f;
    float m_fFadeDuration = 0.3f;
    bool m_bFadeIn = false;
    float m_fFadeAlpha = 1.0f;
    std::vector<CObjectPicker::ObjectPtr> m_PickObjects;
    std::string m_Name = "StarrySkyGrid";
    Ogre::Vector3 m_ViewUp = Ogre::Vector3::ZERO;

private:
    void DestroyRenderable(CLineRenderable*& renderable);
    CLineRenderable* MakeRenderable(uint64_t vertexCount, float lineWidth, const Ogre::MaterialPtr& material);

    float m_fLastGlobalTime = 0.0f;
    float m_fOwnTime = 0.0f;
    float m_fClockSpeed = 1.0f;
    bool m_bClockStarted = false;
};
}
