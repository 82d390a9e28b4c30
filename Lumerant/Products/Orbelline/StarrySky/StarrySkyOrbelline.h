#pragma once

#include "Orbelline/Picker/ObjectPicker.h"
#include "Orbelline/StarrySky/AnimatedScalePair.h"
#include "Orbelline/StarrySky/SolarSystem.h"

#include <Common/Starry Sky/StarCatalogue.h>

#include <CTuningControlListener.h>

#include <OgreColourValue.h>
#include <OgreMesh.h>
#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>
#include <OgreVector3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

class TextureFont;

namespace Orbelline3D
{
class CConstellation;
class CLineRenderable;
class COrbellineObjectsGroup;
class CSpherePickObject;
class CStarPickObject;
class CSun;
class CSunPickObject;

// The night sky around the globe: the catalogue's stars on a sphere of
// radius 3e8 turned with sidereal time, the three space spheres, and the
// solar system. Two star fields: the globe's (stars up to a limiting
// magnitude, sized and faded here, "StarrySky.Stars.OrbellineMode.*") and
// the sky map's (every star at one size, cut and scaled by the
// "StarrySkySS" vertex program from shader constants,
// "StarrySky.Stars.StarrySkyMode.*"). Built on the scene's load thread,
// updated on its render thread.
class CStarrySky : public CTuningControlListener
{
public:
    // One catalogue star: its record in the mapped file and its objects
    // database ids, asked for once.
    struct StarEntry
    {
        const StarRecord* record = nullptr;
        std::shared_ptr<CStarPickObject> pickObject;
        std::unordered_set<uint32_t> objectIds;
        bool idsResolved = false;

        // The ids of "STAR_HD_<number>", fetched on the first call only.
        std::unordered_set<uint32_t> GetObjectIDs();
    };

    CStarrySky(TuningControl* tuning, const std::string& language);
    ~CStarrySky() override;
    CStarrySky(const CStarrySky&) = delete;
    CStarrySky& operator=(const CStarrySky&) = delete;

    // Once during scene creation, after the packs with "Space01".."Space03"
    // (and perhaps "Space_low01") are loaded.
    void InitStars(Ogre::SceneManager* sceneManager);
    // Once after InitStars; the planets start hidden.
    void InitSolarSystem();
    // On entering the sky map, after InitStars: reads "constellations.bin",
    // binds the artwork of the constellation scene (entities named like
    // their constellations), builds the sky-map stars, the figure stars, the
    // figure and boundary lines, and hides the globe's field.
    void InitConstellations(Ogre::SceneManager* constellationScene);
    // On leaving the sky map: the pick objects, the captions with their
    // font, the lines, the sky-map and figure stars and the constellations
    // go; the globe's field comes back when the owner wants it.
    void ReleaseConstellations();
    // 0 no figures, 1 figure set A, 2 figure set B.
    void SetConstellationsMode(int mode);
    // Shows or hides every constellation's artwork.
    void SetConstellationImagesVisible(bool visible);
    // The owner's choices in the sky map: the faintest star it shows, its
    // boundaries and its figures (the figure stars stay while their captions
    // or the artwork want them).
    void SetSkyMapMinVisibleMagnitude(float magnitude);
    float GetSkyMapMinVisibleMagnitude() const { return m_SkyMap.minVisibleMagnitude; }
    void SetBoundariesVisible(bool visible);
    bool AreBoundariesVisible() const { return m_BoundariesVisible; }
    void SetConstellationLinesVisible(bool visible);
    bool AreConstellationLinesVisible() const { return m_ConstellationLinesVisible; }
    // The artwork's texture names, for the owner's reload at another size.
    std::set<std::string> GetTextureNames() const;
    // The owner's display scale on the line widths.
    void SetLineWidth(float displayScale);
    // Once per frame; nothing without a viewport or before InitStars.
    void Update(float frameTime, float captionScale, bool skyMapView, const CSun* sun, Ogre::Viewport* viewport);
    // On every zoom change: the constellation stars' "scale", clamped to [0, 1].
    void UpdateForScale(float scale);

    void CreateStarMeshes();
    void CreateSkyMapStarMeshes();
    void CreateConstellationStars();
    void SetSkyMapStarConstants();
    void ApplyVisibility();

    // Picking: pick objects for the stars of the figures the mode picks
    // (set B in mode 0), the sun, the moon and the planets, registered with
    // the picker together with the constellations (a null picker: the pick
    // objects are made for the captions, nothing is registered). Callers
    // release the old set before asking for a new one. The picker outlives
    // the sky, whose destructor takes its objects back out of it.
    void SetObjectPicker(CObjectPicker* picker);
    void ReleasePickObjects();

    // Captions of the constellations, the figure stars and the sky bodies,
    // in the sky's own font of the language; after SetObjectPicker.
    void InitCaptions();
    void DestroyCaptions(bool withFont);
    // Per frame; true when a caption's visibility changed. Does nothing
    // before InitCaptions.
    bool UpdateCaptions(Ogre::Camera* camera, Ogre::Camera* viewCamera);
    // Settles the captions' overlaps at once, display by display in a
    // spanned view, in at most ten passes.
    void RefreshCaptions(Ogre::Camera* camera);
    void SetCaptionsVisible(bool planets, bool stars, bool constellations);

    using StarPickObjects = std::vector<std::shared_ptr<CStarPickObject>>;
    using SkyBodyPickObjects = std::vector<std::shared_ptr<CSpherePickObject>>;
    const StarPickObjects& GetStarPickObjects() const { return m_StarPickObjects; }
    // The sun, then the moon and the planets.
    const SkyBodyPickObjects& GetSkyBodyPickObjects() const { return m_SkyBodyPickObjects; }
    COrbellineObjectsGroup* GetConstellationCaptions() const { return m_ConstellationCaptions; }
    COrbellineObjectsGroup* GetStarCaptions() const { return m_StarCaptions; }
    COrbellineObjectsGroup* GetSkyBodyCaptions() const { return m_SkyBodyCaptions; }
    TextureFont* GetCaptionFont() const { return m_CaptionFont; }
    AnimatedScalePair& GetPlanetCaptionShifts() { return m_PlanetCaptionShifts; }

    // The sky position of a catalogue star (frame of the stars).
    static Ogre::Vector3 SkyPosition(const StarRecord& star);

    const std::vector<StarEntry>& GetStars() const { return m_Stars; }
    const std::vector<Ogre::Entity*>& GetGlobeStarEntities() const { return m_GlobeStarEntities; }
    const std::vector<Ogre::Entity*>& GetSkyMapStarEntities() const { return m_SkyMapStarEntities; }
    const std::vector<Ogre::Entity*>& GetSpaceSpheres() const { return m_SpaceSpheres; }
    Ogre::Entity* GetLowSpaceSphere() const { return m_LowSpaceSphere; }
    Ogre::SceneNode* GetSkyNode() const { return m_SkyNode; }
    Ogre::SceneNode* GetSpaceNode() const { return m_SpaceNode; }
    Ogre::Entity* GetConstellationStarsEntity() const { return m_ConstellationStars; }
    CSolarSystem& GetSolarSystem() { return m_SolarSystem; }
    using Constellations = std::map<std::string, std::shared_ptr<CConstellation>>;
    const Constellations& GetConstellations() const { return m_Constellations; }
    CLineRenderable* GetConstellationLines() const { return m_ConstellationLines; }
    CLineRenderable* GetBoundaryLines() const { return m_BoundaryLines; }
    int GetConstellationsMode() const { return m_ConstellationsMode; }
    float GetCaptionScale() const { return m_CaptionScale; }
    const std::string& GetLanguage() const { return m_Language; }
    bool AreStarsInitialised() const { return m_StarsInitialised; }
    bool AreConstellationsInitialised() const { return m_ConstellationsInitialised; }

    // Written by the owner: the globe scene's "StarsSize" right after
    // construction; the fewer-stars and globe-stars-hidden flags before
    // CreateStarMeshes or ApplyVisibility.
    float starSizeFactor = 1.0f;
    bool fewerStars = false;
    bool globeStarsHidden = true;

    static constexpr float kRadius = 3e8f;
    static constexpr float kSpaceScale = 600000.0f;

private:
    void LoadStarCatalogue();
    void LoadConstellations();
    void BindConstellationEntities(Ogre::SceneManager* constellationScene);
    void CreateConstellationLines();
    void CreateBoundaryLines();
    // The figure set the mode draws; null for mode 0.
    const std::vector<std::vector<uint32_t>>* ShownFigures(const CConstellation& constellation) const;
    CLineRenderable* MakeLineRenderable(const std::string& prefix, const std::string& material, size_t segments,
                                        const Ogre::ColourValue& colour, uint16_t priority);
    void DeleteLineRenderable(CLineRenderable*& renderable);
    void InitSpace();
    void AddToTuning();
    void LinkSpace();
    Ogre::MeshPtr CreateStarMesh(const std::string& nameBase, size_t count, bool globe);
    void DestroyEntity(Ogre::Entity* entity);
    void DestroyEntities(std::vector<Ogre::Entity*>& entities);
    void AttachStarEntity(const Ogre::MeshPtr& mesh, Ogre::SceneBlendFactor destination, uint16_t priority,
                          std::vector<Ogre::Entity*>& into);
    float GlobeStarAlpha(float magnitude) const;
    void LinkConstellationImages();
    void UpdateConstellationImages(const Ogre::Camera& camera, const Ogre::Quaternion& skyRotation);
    void AddCaptionsToTuning();
    // The font and its outline; null (logged) when the file cannot be read.
    TextureFont* LoadCaptionFont(const std::string& fileName, const std::string& outline) const;
    void CreateStarPickObjects();
    void RegisterPlanets();
    void AddPickObject(const std::shared_ptr<CObjectPicker::CObject>& object);
    void AddConstellationCaption(CConstellation& constellation);
    void AddSkyBodyCaption(CSpherePickObject& body);
    void UpdateCaptionGroups(Ogre::Camera* camera);
    void StepCaptions(Ogre::Viewport* viewport);
    // The groups in the order the frame and the refresh visit them.
    std::vector<COrbellineObjectsGroup*> CaptionGroups() const;
    const Ogre::Quaternion& CaptionOrientation(const COrbellineObjectsGroup* group) const;
    bool CaptionsHidden(const COrbellineObjectsGroup* group) const;

    float m_FaintestMagnitude = 31.5f;
    float m_BrightestMagnitude = -1.47f;
    Ogre::SceneManager* m_SceneManager = nullptr;
    std::vector<StarEntry> m_Stars;
    StarCatalogue m_Catalogue;
    Constellations m_Constellations;
    Ogre::SceneNode* m_SkyNode = nullptr;
    Ogre::SceneNode* m_SpaceNode = nullptr;
    Ogre::Quaternion m_SpaceOrientation = Ogre::Quaternion::IDENTITY;
    std::vector<Ogre::Entity*> m_SkyMapStarEntities;
    Ogre::Entity* m_ConstellationStars = nullptr;
    std::vector<Ogre::Entity*> m_GlobeStarEntities;
    CLineRenderable* m_ConstellationLines = nullptr;
    CLineRenderable* m_BoundaryLines = nullptr;

    struct SkyMapStars
    {
        float minVisibleMagnitude = 0.0f;
        float minScale = 0.0f;
        float maxScale = 0.0f;
        float alphaBegin = 0.0f;
        float alphaEnd = 0.0f;
    } m_SkyMap;
    struct GlobeStars
    {
        float minVisibleMagnitude = 0.0f;
        float minVisibleMagnitudeLessStars = 0.0f;
        float minScale = 0.0f;
        float maxScale = 0.0f;
        float alphaBegin = 0.0f;
        float alphaEnd = 0.0f;
    } m_Globe;
    float m_LineWidth = 1.0f;
    float m_LineIndent = 0.0f;
    float m_TwinkleSpeed = 0.0f;
    float m_TwinkleAmbient = 0.0f;
    float m_BoundaryLineWidth = 1.0f;
    float m_CaptionScale = 0.0f;
    float m_DisplayScale = 1.0f;
    float m_LineWidthFactor = 1.0f;
    float m_ConstellationStarMultiplier = 0.0f;
    Ogre::ColourValue m_LineColour = Ogre::ColourValue::White;
    Ogre::ColourValue m_BoundaryColour = Ogre::ColourValue::White;
    int m_ConstellationsMode = 0;
    bool m_BoundariesVisible = false;
    bool m_StarsInitialised = false;
    bool m_ConstellationsInitialised = false;
    bool m_ConstellationImagesVisible = true;
    bool m_ConstellationLinesVisible = true;
    bool m_StarCaptionsVisible = true;
    bool m_PlanetCaptionsVisible = true;
    bool m_ConstellationCaptionsVisible = true;
    CObjectPicker* m_ObjectPicker = nullptr;
    Ogre::SceneNode* m_PickNode = nullptr;
    StarPickObjects m_StarPickObjects;
    SkyBodyPickObjects m_SkyBodyPickObjects;
    std::shared_ptr<CSunPickObject> m_SunPickObject;
    COrbellineObjectsGroup* m_ConstellationCaptions = nullptr;
    COrbellineObjectsGroup* m_StarCaptions = nullptr;
    COrbellineObjectsGroup* m_SkyBodyCaptions = nullptr;
    TextureFont* m_CaptionFont = nullptr;
    AnimatedScalePair m_PlanetCaptionShifts;
    std::vector<const TLinkId<1>*> m_ConstellationSizeLinks;
    std::vector<const TLinkId<2>*> m_ConstellationShiftLinks;
    std::string m_Language;
    CSolarSystem m_SolarSystem;
    std::vector<Ogre::Entity*> m_SpaceSpheres;
    Ogre::Entity* m_LowSpaceSphere = nullptr;
};
}
