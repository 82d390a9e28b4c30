#pragma once

#include "Orbelline/Weather/WeatherPlace.h"

#include <OgreColourValue.h>
#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <cstdint>
#include <list>
#include <vector>

namespace Orbelline3D
{
// Many small weather icons in few draw calls: up to 100 textured quads of
// the icon atlas (material "Weather") to a mesh, each with its own clone of
// the material. The vertex program places quad i by element i of the
// constant "text_parameters" (x, y, scale, alpha), so moving or fading an
// icon never touches the vertex buffers. The owner queues every icon, builds
// once, then writes each shown icon's parameters every frame before Update:
// an icon not written in a frame is not drawn in it.
class CWeatherImages
{
public:
    static constexpr int32_t kIconsPerMesh = 100;

    // One mesh's per-icon parameters for this frame.
    struct MeshParameters
    {
        std::vector<Ogre::Vector4> icons;
        int32_t count = 0;
        // Some icon of the mesh is visible in this frame.
        bool dirty = false;
    };

    // {umin, vmin, umax, vmax} of an icon code's picture in the atlas, by day or
    // by night.
    static Ogre::Vector4 AtlasRectangle(int32_t code, bool day);
    // How much wider than a square an icon of the code is drawn; 1 for codes
    // the weather never gives.
    static float WidthFactor(int32_t code, bool day);

    CWeatherImages(Ogre::SceneManager* sceneManager, const float iconSize[2]);
    ~CWeatherImages();
    CWeatherImages(const CWeatherImages&) = delete;
    CWeatherImages& operator=(const CWeatherImages&) = delete;

    WeatherIconHandle AddIcon(int32_t code, bool day);
    // Once, after every icon was queued: makes the meshes.
    void Build();
    // Writes an icon's parameters for this frame; a handle of no icon is ignored.
    void SetIconParameters(const WeatherIconHandle& handle, const Ogre::Vector4& parameters);
    // Once a frame: shows the meshes with a visible icon and hands them their
    // parameters, hides the others, then clears every icon for the next frame.
    void Update();
    void SetShadeColor(const Ogre::ColourValue& colour);

    const std::vector<Ogre::Entity*>& GetEntities() const { return m_Entities; }
    const std::vector<MeshParameters>& GetMeshParameters() const { return m_Parameters; }

private:
    struct QueuedIcon
    {
        int32_t code;
        bool day;
    };

    Ogre::Entity* CreateMesh();
    void FillMesh(Ogre::Entity* entity, const std::vector<QueuedIcon>& icons) const;

    int32_t m_IconsInMesh = 0;
    int32_t m_MeshCounter = 0;
    std::list<QueuedIcon> m_Queue;
    Ogre::SceneManager* m_SceneManager;
    std::vector<Ogre::Entity*> m_Entities;
    std::vector<MeshParameters> m_Parameters;
    float m_IconSize[2];
};
}
