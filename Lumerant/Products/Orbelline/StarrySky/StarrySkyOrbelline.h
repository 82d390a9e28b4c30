#pragma once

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
#include <string>
#include <unordered_set>
#include <vector>

namespace Orbelline3D
{
class CConstellation;
class CLineRenderable;
class CStarPickObject;
class CSun;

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
    // 0 no figures, 1 figure set A, 2 figure set B.
    void SetConstellationsMode(int mode);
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
    std::string m_Language;
    CSolarSystem m_SolarSystem;
    std::vector<Ogre::Entity*> m_SpaceSpheres;
    Ogre::Entity* m_LowSpaceSphere = nullptr;
};
}
