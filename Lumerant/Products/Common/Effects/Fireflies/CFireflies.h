#pragma once

#include <CTuningControlListener.h>
#include <LocalClock.h>

#include <OgreAxisAlignedBox.h>
#include <OgreHardwareIndexBuffer.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgreMaterial.h>
#include <OgreMesh.h>
#include <OgreTexture.h>

#include <cstdint>
#include <list>
#include <string>
#include <vector>

// Glowing points that drift and pulse in boxes of a scene. The points are
// placed once at random in each box and stored as quads (centre, corner,
// turned corner offset times a size factor); the motion and the glow are the
// material's vertex program's work, driven by a running time and the tuning
// values. The scene sets the scene manager, calls AddToTuningControl, may set
// a texture and additive blending, adds boxes and calls Update with its
// camera every frame (render thread). Sizes in scene units, time in seconds.
// Without the template material "Fireflies" nothing is drawn and the clone
// is tried again at every update.
class CFireflies : public CTuningControlListener
{
public:
    // Quads of one box at most: its vertices must stay within 16-bit indices.
    static constexpr int32_t kMaxPerArea = 16384;

    struct Area
    {
        Ogre::AxisAlignedBox box;
        std::vector<Ogre::Vector3> positions;
        // Points the buffers have room for.
        uint32_t builtSize = 0;
        bool dirty = true;
        float spread = 0.0f;
        Ogre::SceneManager* sceneManager = nullptr;
        Ogre::HardwareVertexBufferSharedPtr vertexBuffer;
        Ogre::HardwareIndexBufferSharedPtr indexBuffer;
        Ogre::MeshPtr mesh;
        Ogre::Entity* entity = nullptr;
    };

    CFireflies() = default;
    ~CFireflies() override;

    void AddToTuningControl(TuningControl* tuning, const std::string& prefix);
    void SetTexture(const Ogre::TexturePtr& glow);
    // A box of the given centre and size; all points are placed anew at the next update.
    void AddArea(const Ogre::Vector3& centre, const Ogre::Vector3& size);
    void Update(Ogre::Camera* camera);

    const std::list<Area>& GetAreas() const { return m_Areas; }
    // The camera of the last update of any firefly group in the process.
    static Ogre::Camera*& LastCamera();

    Ogre::SceneManager* sceneManager = nullptr;
    bool regenerate = false;
    bool additive = false;
    Ogre::MaterialPtr material;
    Ogre::TexturePtr texture;
    // The shader time.
    LocalClock time;
    float meanSize = 0.0f;
    float spread = 0.0f;
    float speed = 0.0f;
    float scale1 = 0.0f;
    float scale2 = 0.0f;
    float strength1 = 0.0f;
    float strength2 = 0.0f;
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int32_t countMin = 0;
    int32_t countMax = 0;

private:
    void CreateMaterial();
    void SetShaderParameters();
    void Generate(Area& area) const;
    void BuildBuffers(Area& area);
    void FillBuffers(Area& area) const;
    static void DestroyBuffers(Area& area);

    std::list<Area> m_Areas;
};
