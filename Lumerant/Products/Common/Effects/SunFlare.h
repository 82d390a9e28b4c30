#pragma once

#include <OgreMatrix4.h>
#include <OgrePrerequisites.h>

#include <functional>
#include <memory>
#include <string>

class CTuningControlListener;
class LensFlaresSystem;
class TuningControl;

// The sun of a landscape scene: its billboard made a glow (additive by alpha,
// no depth writing, no fog) whose opacity and size are tuning parameters,
// and one lens flare, "Sun_halo01.dds" at the light, where the scene node
// "Dummy_sun01" stands. The flare needs occlusion queries of the render
// system. Set up once on the load thread; the scene owns the flares, updates
// them every frame and draws them after a render queue group (DrawAfterQueue).
class SunFlare
{
public:
    struct BillboardSettings
    {
        std::string entity = "Sun_billboard_01";
        int renderQueue = 19;
        // Below 0: the entity's own.
        int renderQueuePriority = -1;
        // The mesh's bounds become infinite, so that a billboard in the far sky is never culled.
        bool infiniteBounds = false;
        // Its material's programs get "USE_OPACITY=1".
        bool opacityDefine = true;
        // "SunAlpha" (default 0.3) goes to the fragment program's "opacity",
        // and/or replaces the alpha of the first texture unit as a manual value.
        bool alphaToOpacity = true;
        bool alphaToUnit = true;
        // "SunScale" (default 1) scales the billboard's node from its scale at set-up; z too when scaleZ.
        bool linkScale = false;
        bool scaleZ = false;
    };

    // Dresses the billboard and links its parameters through the listener; nothing without the entity.
    static void DressBillboard(Ogre::SceneManager* sceneManager, CTuningControlListener& links,
                               const BillboardSettings& settings);
    // The flare, its size factor 1.1111112 and its parameters under "LensFlares.";
    // null without "Dummy_sun01" or without occlusion queries (occlusionQueries
    // answers; empty: the render system's capability).
    static std::unique_ptr<LensFlaresSystem> CreateFlare(Ogre::SceneManager* sceneManager, TuningControl* tuning,
                                                         const std::function<bool()>& occlusionQueries = {});
    // Makes a flare picture that the content keeps in a folder of its own
    // ("Flares/Flare01.png") a texture under that name: the content's
    // locations do not index their folders, so the picture is read through
    // the location of the group "General" that holds it. Nothing when the
    // texture or a resource of that name exists already; a picture that does
    // not read is logged and its flare stays dark.
    static void LoadPicture(const std::string& name);
    // Whether the render system offers hardware occlusion queries, which flares need.
    static bool OcclusionQueriesAvailable();
    // The render-queue callback's part: after the group tests the flare's
    // occlusion and draws it for the viewport. With farAtInfinity the test
    // projects with the camera's far plane at infinity (a sun beyond the far
    // plane still passes); the camera's projection returns before drawing.
    static void DrawAfterQueue(LensFlaresSystem* flares, Ogre::uint8 endedQueue, Ogre::uint8 group,
                               Ogre::Camera* camera, Ogre::Viewport* viewport, bool farAtInfinity = false);
    // The camera's projection with its far plane at infinity, in the
    // [-1, 1] depth range of the render system.
    static Ogre::Matrix4 InfiniteFarProjection(const Ogre::Camera& camera);
};
