#pragma once

#include "GrassGenerationParams.h"
#include "WaveParameters.h"

#include <LocalClock.h>

#include <OgreCommon.h>
#include <OgrePrerequisites.h>
#include <OgreSharedPtr.h>

#include <memory>
#include <vector>

class CUnitSurface;
class GrassCell;
class GrassController;

// The grass over one ground object: copies of one small grass mesh scattered
// at load time where the height map allows, each turned at random and scaled
// by the map, baked cell by cell into static meshes that show only near the
// camera and sway by the grass material's vertex program. Owns its cells and
// its clone of the "Grass" material; the height field belongs to the
// controller's cache. Built on the scene's load thread; Update runs once per
// frame on the render thread.
class GrassPatch
{
public:
    // The controller provides the height field unless the parameters bring one; it may be null then.
    GrassPatch(GrassController* controller, Ogre::SceneManager* sceneManager);
    ~GrassPatch();
    GrassPatch(const GrassPatch&) = delete;
    GrassPatch& operator=(const GrassPatch&) = delete;

    // Grows the grass; false, logged, when the parameters, the height field
    // or the sample cannot make any (the caller then deletes the patch).
    bool Init(const GrassGenerationParams& params);
    // Shows the cells within the maximum draw distance of the current
    // viewport's camera and sends the time.
    void Update();
    // Writes the waves, ground, distance, time and colour into the grass
    // material's vertex program.
    void UpdateShaderParameters();

    bool IsReady() const { return m_Ready; }
    const GrassGenerationParams& GetParams() const { return m_Params; }
    CUnitSurface* GetSurface() const { return m_Surface; }
    const Ogre::MaterialPtr& GetGrassMaterial() const { return m_GrassMaterial; }
    const Ogre::MaterialPtr& GetSampleMaterial() const { return m_SampleMaterial; }
    const std::vector<std::unique_ptr<GrassCell>>& GetCells() const { return m_Cells; }
    // The material's first pass, which the code drives.
    Ogre::Pass* GetGrassPass() const;
    // Sets the grass pass's alpha rejection and its program's cut-out reference.
    void SetAlphaRejection(Ogre::CompareFunction function, unsigned char value);

    // Linked by the controller; the distortion is each value in all four components.
    WaveParameters m_Waves;
    float m_MaxDrawDistance = 1000.0f;
    // m_Clock.elapsed is the shader's "time".
    LocalClock m_Clock;

private:
    bool Prepare();
    // Clones "Grass" with the sample's texture and the ground's lightmap;
    // false when there is nothing to clone.
    bool PrepareMaterial();
    void GenerateCells();
    // Scatters one instance; false when the attempt is lost.
    bool TryPlaceInstance();
    // The height-map value (0..1) at the ground point.
    float HeightMapValue(float x, float y) const;
    void BuildCells();

    GrassController* m_Controller;
    CUnitSurface* m_Surface = nullptr;
    GrassGenerationParams m_Params;
    Ogre::SceneManager* m_SceneManager;
    Ogre::MaterialPtr m_GrassMaterial;
    Ogre::MaterialPtr m_SampleMaterial;
    bool m_Ready = false;
    std::vector<std::unique_ptr<GrassCell>> m_Cells;
};
