#pragma once

#include "Orbelline/Grass/YawPitchRect.h"

#include <CTuningControlListener.h>

#include <OgreMaterial.h>
#include <OgreTexture.h>
#include <OgreVector.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class BlobCursor;

namespace Ogre
{
class Camera;
class Entity;
class Image;
class SceneManager;
}

namespace Orbelline3D
{
// The grass of one land region: copies of a sample tuft scattered over a
// region surface by its density image, stood on the globe's normal with a
// random turn and size, sorted into a grid of cells by yaw and pitch, one
// mesh per cell in world space. The material "OrbellineGrass" waves the
// blades ("waveDistort", "lightDistort", "waveDirx", "waveDiry",
// "waveSpeed", "time") and fades them ("alpha"). An area is either
// generated from the scene's entities, and then regenerated when its tuning
// changes, or read from the grass cache.
class COrbellineGrassArea : public CTuningControlListener
{
public:
    // Cell vertices: position, blade texture coordinates, lightmap coordinates.
    static constexpr size_t kVertexSize = 28;

    // Refuses (Ogre exception) a surface or sample whose mesh is not of the
    // kind the grass is made from, before anything is made.
    COrbellineGrassArea(TuningControl* tuning, Ogre::SceneManager* sceneManager, Ogre::Entity* surface,
                        Ogre::Entity* sample);
    // Reads one area record of the cache and moves the cursor past it; a
    // record cut short raises before any cell is made. The blade texture and
    // the lightmap, when not loaded yet, are loaded into resourceGroup, so
    // that they go with the group.
    COrbellineGrassArea(TuningControl* tuning, Ogre::SceneManager* sceneManager, BlobCursor& cursor,
                        const std::string& resourceGroup);
    ~COrbellineGrassArea() override;

    COrbellineGrassArea(const COrbellineGrassArea&) = delete;
    COrbellineGrassArea& operator=(const COrbellineGrassArea&) = delete;

    // Shows the cells in the camera's view (none while not visible) and
    // gives them the time; answers the number shown.
    size_t Update(Ogre::Camera* camera, float time);
    void SetAlpha(float alpha);
    // The area's cache record; only generated areas have what it needs.
    void WriteInstances(std::ostream& out) const;

    const std::string& GetName() const { return m_Name; }
    // rows x columns, row-major; null where the cell has no grass.
    const std::vector<Ogre::Entity*>& GetCells() const { return m_Cells; }
    const std::vector<YawPitchRect>& GetCellRects() const { return m_CellRects; }
    const YawPitchRect& GetAreaRect() const { return m_AreaRect; }
    const Ogre::MaterialPtr& GetMaterial() const { return m_Material; }
    uint64_t GetRows() const { return m_Rows; }
    uint64_t GetColumns() const { return m_Columns; }
    bool IsGenerating() const { return m_SampleMesh != nullptr; }

    bool m_bVisible = true;

private:
    struct SurfaceTriangle
    {
        Ogre::Vector3 corners[3];
        Ogre::Vector2 uv[3];
        YawPitchRect rect;
    };

    struct Instance
    {
        Ogre::Vector3 position;
        Ogre::Vector2 lightmapUV;
        float angle;
        float scale;
        uint64_t cell;
    };

    // The sample tuft: positions and blade texture coordinates, and its triangles.
    struct SampleGeometry
    {
        std::vector<Ogre::Vector3> positions;
        std::vector<Ogre::Vector2> uv;
        std::vector<uint16_t> indices;
    };

    // What the cell's buffers hold, kept to write the cache (the buffers are write-only).
    struct CellData
    {
        std::vector<uint8_t> vertices;
        std::vector<uint32_t> indices;
    };

    void AddToTuning(const std::string& name);
    void ApplyWaveConstants();
    void CreateMaterial(const std::string& bladeTexture, const std::string& textureGroup);
    void BuildSurfaceTriangles(Ogre::Entity* surface);
    void ReadSample(Ogre::Entity* sample);
    void Regenerate();
    void Generate();
    std::vector<Instance> GenerateInstances(const Ogre::Image& density) const;
    bool CastToSurface(const Ogre::Vector3& direction, float yaw, float pitch, Ogre::Vector3& point,
                       Ogre::Vector2& uv) const;
    Ogre::Vector2 LightmapUVAt(const Ogre::Vector3& position) const;
    Ogre::Entity* CreateCellEntity(size_t vertexCount, size_t indexCount);
    void FillCell(const std::vector<Instance>& instances, uint64_t cell);
    void UploadCell(uint64_t cell, CellData data);
    void DestroyCells();

    std::string m_Name;
    std::string m_BladeTextureName;
    uint64_t m_GrassCount = 10000;
    uint64_t m_Rows = 2;
    uint64_t m_Columns = 3;
    Ogre::SceneManager* m_SceneManager;
    Ogre::MaterialPtr m_Material;
    std::vector<Ogre::Entity*> m_Cells;
    std::vector<CellData> m_CellData;
    std::vector<YawPitchRect> m_CellRects;
    std::vector<SurfaceTriangle> m_SurfaceTriangles;
    YawPitchRect m_AreaRect;
    Ogre::TexturePtr m_DensityImage;
    Ogre::TexturePtr m_Lightmap;
    Ogre::MeshPtr m_SampleMesh;
    SampleGeometry m_Sample;
    Ogre::Vector4 m_WaveDistort{5.0f, 5.0f, 0.0f, 0.0f};
    Ogre::Vector4 m_LightDistort{0.0001f, 0.0001f, 0.0f, 0.0f};
    Ogre::Vector4 m_WaveDirX{-0.004f, 0.001f, 0.005f, 0.008f};
    Ogre::Vector4 m_WaveDirY{0.004f, 0.001f, 0.005f, -0.002f};
    Ogre::Vector4 m_WaveSpeed{0.3f, 0.3f, 0.3f, 0.3f};
    float m_fTotalScale = 100.0f;
    float m_fScaleDelta = 0.15f;
    float m_fMinScale = 0.5f;
};
}
