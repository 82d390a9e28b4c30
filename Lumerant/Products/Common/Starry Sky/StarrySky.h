#pragma once

#include "Common/Effects/SolarSystem/CSunObject.h"
#include "Common/Starry Sky/StarCatalogue.h"
#include "Common/Starry Sky/StarMesh.h"

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>

#include <cstdint>
#include <memory>
#include <vector>

// The night sky around the camera: the stars of "stars.bin" as camera-facing
// quads that twinkle in the "StarrySkyOrbelline" shader, turned with the sky
// clock's sidereal time for the tuned place on the ground ("StarrySky.*"),
// the scene's space spheres "Space01".."Space03" and the sun object, which
// places the moon when built with it. A scene makes it after loading its sky
// scene files, calls Init once from createScene and Update every frame with
// the frame time in seconds. Render thread only.
class CStarrySky : public CTuningControlListener
{
public:
    CStarrySky(Ogre::SceneManager* sceneManager, TuningControl* tuning, bool withMoon);
    ~CStarrySky() override;
    CStarrySky(const CStarrySky&) = delete;
    CStarrySky& operator=(const CStarrySky&) = delete;

    void Init();
    void Update(float frameTime, Ogre::Camera* camera);
    // Rebuilds the star meshes from the catalogue: batches of at most 16384
    // stars (16-bit indices), the visible ones only.
    void CreateStarMeshes();

    // The render-queue group of the stars (29 unless a scene sets it); the
    // space spheres draw one group before them. Applies at once to what
    // stands and to every later rebuild.
    void SetRenderQueueGroup(uint8_t group);
    uint8_t GetRenderQueueGroup() const { return m_RenderQueueGroup; }

    const std::vector<Ogre::Entity*>& GetStarEntities() const { return m_StarEntities; }
    const std::vector<Ogre::Entity*>& GetSpaceEntities() const { return m_SpaceEntities; }
    // What a mirror of this sky draws, in drawing order: the space spheres
    // from the last one that replaces what lies behind it without a depth
    // check (all around the camera, it hides the spheres before it), then
    // the stars.
    std::vector<Ogre::Entity*> MirroredEntities() const;
    Ogre::SceneNode* GetSkyNode() const { return m_SkyNode; }
    CSunObject& GetSunObject() { return m_SunObject; }

    // Stars per mesh at most.
    static constexpr size_t kStarsPerMesh = StarMesh::kStarsPerMesh;

private:
    void AddToTuning();
    void LinkSpace();
    void TakeOverSpaceSpheres();
    void LoadCatalogue();
    void DestroyStarEntities();
    // Fills one mesh with the next count visible stars from next on.
    void BuildStarMesh(size_t count, std::vector<const StarRecord*>::const_iterator& next, float brightest);

    float m_FaintestReferenceMagnitude = 31.5f;
    float m_BrightestReferenceMagnitude = -1.47f;
    Ogre::SceneManager* m_SceneManager;
    StarCatalogue m_Catalogue;
    Ogre::SceneNode* m_SkyNode = nullptr;
    Ogre::SceneNode* m_SpaceNode = nullptr;
    Ogre::Quaternion m_SpaceOrientation = Ogre::Quaternion::IDENTITY;
    std::vector<Ogre::Entity*> m_StarEntities;
    float m_ScalePower = 1.0f;
    float m_MagnitudeLimit = 0.0f;
    float m_MinimumScale = 0.0f;
    float m_MaximumScale = 0.0f;
    float m_AlphaBegin = 0.0f;
    float m_AlphaEnd = 0.0f;
    float m_TwinkleSpeed = 0.0f;
    float m_TwinkleAmbient = 0.0f;
    float m_Latitude = 0.0f;
    float m_Longitude = 0.0f;
    bool m_Initialised = false;
    CSunObject m_SunObject;
    std::vector<Ogre::Entity*> m_SpaceEntities;
    uint8_t m_RenderQueueGroup = 29;
};
