#pragma once

#include "Walks/Hoarwend/TSparkleBlock.h"

#include <CTuningControlListener.h>

#include <OgreMaterial.h>
#include <OgrePrerequisites.h>
#include <OgreTexture.h>
#include <OgreVector.h>

#include <list>
#include <string>
#include <vector>

namespace Walks
{
// Tiny glints scattered over a snow surface. A hidden carrier mesh marks
// where they go: every vertex that faces the light (and lies on a mask texel
// brighter than the threshold, when a mask is loaded) gives
// "SparklesMultiplier" glints ten units above the surface, moved sideways by
// up to "PositionDistortionRange" and with normals tilted at random, but
// still facing the light. The glints are sorted into blocksPerSide x
// blocksPerSide blocks over the carrier; a block builds its mesh when the
// camera first sees it and is hidden while the camera does not. The
// material, a copy "SnowSparckle<n>" of "SnowSparkle", flashes a glint when
// the viewer is near its mirror direction.
// Use: set sceneManager and blocksPerSide, AddToTuningControl, SetTexture,
// LoadMask, Init with the carrier (load thread), then Update every frame
// (render thread). A change of the light, distortion, multiplier or
// threshold values afterwards scatters the glints again.
class CSnowSparkles : public CTuningControlListener
{
public:
    // A vertex of the carrier as it is stored (object space).
    struct CarrierVertex
    {
        Ogre::Vector3 position;
        Ogre::Vector3 normal;
        Ogre::Vector2 uv0;
        Ogre::Vector2 uv1;
    };

    CSnowSparkles() = default;
    ~CSnowSparkles() override;

    // Creates "<prefix>.SparkleSize" (1), ".SparkleVisibleAngleRange" (100),
    // ".SparkleTransparencyMultiplier" (10), ".LightDirection.x/y/z" (1, -1, 1),
    // ".NormalDistortionRange" (0.3), ".PositionDistortionRange" (0),
    // ".SparklesMultiplier" (1), ".MaskThreshold" (0.3) and
    // ".OrthographicFactor" (0) where missing, and links them.
    void AddToTuningControl(TuningControl* tuning, const std::string& prefix);
    // The glint picture, on the material's first texture unit.
    void SetTexture(const Ogre::TexturePtr& texture);
    // Reads the mask picture of that resource name (its type from the
    // extension); nothing changes when no resource group has it.
    void LoadMask(const std::string& name);
    // Takes the carrier, lays the blocks over its world bounds and scatters
    // the glints. A carrier whose first sub-mesh lacks vertex data of its
    // own, a normal or two texture sets is logged and gives no glints.
    void Init(Ogre::Entity* carrierEntity);
    // Every frame, with the camera that draws it.
    void Update(const Ogre::Camera* camera);

    Ogre::SceneManager* sceneManager = nullptr;
    int blocksPerSide = 1;

    Ogre::Entity* GetCarrier() const { return m_Carrier; }
    const std::list<TSparkleBlock>& GetBlocks() const { return m_Blocks; }
    const Ogre::MaterialPtr& GetMaterial() const { return m_Material; }
    const Ogre::TexturePtr& GetTexture() const { return m_Texture; }
    bool HasMask() const { return !m_Mask.empty(); }
    const Ogre::Vector3& GetLightDirection() const { return m_LightDirection; }

private:
    // The carrier's vertices; empty (and logged) for a mesh not made for it.
    std::vector<CarrierVertex> ReadMeshVertices(const Ogre::MeshPtr& mesh) const;
    void CreateSparkles();
    // The glints of one accepted vertex.
    void ScatterAround(const CarrierVertex& vertex, const Ogre::Matrix4& world);
    bool MaskAccepts(const Ogre::Vector2& uv) const;
    Ogre::Vector3 TiltedNormal(const Ogre::Vector3& normal, const Ogre::Vector3& tangent) const;
    TSparkleBlock* BlockContaining(const Ogre::Vector3& position);
    void CreateMaterial();
    void UpdateShaderParameters();
    void RescatterWhenInitialised();

    Ogre::Entity* m_Carrier = nullptr;
    std::vector<CarrierVertex> m_Vertices;
    std::list<TSparkleBlock> m_Blocks;
    Ogre::MaterialPtr m_Material;
    Ogre::TexturePtr m_Texture;
    float m_SparkleSize = 1.0f;
    float m_VisibleAngleRange = 100.0f;
    float m_TransparencyMultiplier = 10.0f;
    Ogre::Vector3 m_LightDirection = Ogre::Vector3(1.0f, -1.0f, 1.0f).normalisedCopy();
    // Tilt of the glint normals as a share of pi; sideways offset in scene units.
    float m_NormalDistortionRange = 0.3f;
    float m_PositionDistortionRange = 0.0f;
    int m_SparklesMultiplier = 1;
    float m_MaskThreshold = 0.3f;
    float m_OrthographicFactor = 0.0f;
    int m_MaskWidth = 0;
    int m_MaskHeight = 0;
    // Brightness (mean of red, green and blue) per mask texel, row by row.
    std::vector<float> m_Mask;
};
}
