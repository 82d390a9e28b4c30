#pragma once

#include "GLRenderRoot.h"
#include "SceneryTestKit.h"

#include <CUnitSurface.h>
#include <GrassGenerationParams.h>
#include <TuningControl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class GrassCell;

// A small GL scene for grass: ground objects whose material carries a white
// light map, grass samples with a green texture, and a folder of height maps
// and surface files that becomes a resource location on Publish.
class GrassTestScene : public ::testing::Test
{
protected:
    GrassTestScene();

    Ogre::SceneManager* Scene() const { return m_Root.GetSceneManager(); }
    // A flat square ground of side size, from its corner at the origin, at height z.
    Ogre::Entity* AddGround(const std::string& name, float size = 100.0f, float z = 0.0f);
    // A sample entity (hidden by nothing) of one sub-mesh.
    Ogre::Entity* AddSample(const std::string& name, const TexturedPart& part);
    // A box 2 x 2 x 4 standing on the origin: 24 vertices, 36 indices.
    static TexturedPart Tuft();
    // A height map of one red value, written as a PNG under the given name (".jpg" names included).
    void WriteHeightMap(const std::string& name, uint8_t red, unsigned int size = 8);
    void WriteFile(const std::string& name, const std::string& bytes);
    // Makes the files written so far resources.
    void Publish();

    // A flat height field over the ground of AddGround, cells of 10.
    std::unique_ptr<CUnitSurface> FlatField(float size = 100.0f, float z = 0.0f) const;
    // Parameters of sample over ground with a ready height field and a height map of red.
    GrassGenerationParams Params(Ogre::Entity* sample, Ogre::Entity* surface, CUnitSurface* field, int cells,
                                 float perCell, uint8_t red = 255) const;
    // The floats of a cell's vertices as the mesh holds them.
    static std::vector<float> ReadVertices(const GrassCell& cell);

    GLRenderRoot m_Root;
    TuningControl m_Tuning;
    SteppedClock m_Clock;
    SeededRandom m_Random{4242u};
    std::string m_Folder;
};
