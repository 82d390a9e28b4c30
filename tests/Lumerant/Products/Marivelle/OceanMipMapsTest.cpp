// The open sea's "mipmaps.txt" read by the shared reader: the kit's groups
// link the school fish and the surface, and a group's bias reaches every
// texture unit of their materials.
#include "OceanScene.h"

#include "Common/Materials/MipMapBiases.h"

#include <CTuningControlListener.h>
#include <MaterialBiases.h>

#include <OgreEntity.h>

#include <gtest/gtest.h>

TEST(OceanMipMapsTest, TheKitsGroupsBiasTheSchoolFishAndTheSurface)
{
    UnitsScene* scene = new UnitsScene();
    const std::unique_ptr<SceneHarness> harness = LoadOceanScene(scene);
    ASSERT_TRUE(harness);
    CTuningControlListener listener(&scene->tuning);
    InitMipMapBiases(scene->sceneManager, listener);

    scene->tuning.SetParameter("MipMapBiases.Fish", -1.0f);
    scene->tuning.SetParameter("MipMapBiases.Surface", 0.5f);
    const struct
    {
        const char* entity;
        float bias;
    } cases[] = {{"Fish01", -1.0f}, {"Fish02", -1.0f}, {"Ocean01", 0.5f}, {"Dolphin01", 0.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.entity);
        const std::vector<float> biases = MipmapBiasesOf(scene->sceneManager->getEntity(c.entity));
        ASSERT_FALSE(biases.empty());
        for (float bias : biases)
            EXPECT_EQ(c.bias, bias);
    }
}
