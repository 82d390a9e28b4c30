// The snow cottages copy their own materials over templates that other
// scenes take by name ("SnowfallParticle", the two glittering-snow
// templates, "Leaves"): a scene that follows them in the same process must
// find those templates as they were.
#include "CottageScene.h"

#include "Cottage/Belvoren/Belvoren.h"
#include "Cottage/Morrowick/Morrowick.h"
#include "Cottage/Rimeholt/Rimeholt.h"

#include <OgreGpuProgram.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Each shared template as the running scene has it: its technique, programs
// and pictures, or "absent".
std::vector<std::string> SharedTemplates()
{
    std::vector<std::string> look;
    for (const char* name : {"SnowfallParticle", "Diffuse-Lightmap-Bump-EnvironmentAlpha",
                             "Diffuse-Alpha-Lightmap-Bump-EnvironmentAlpha", "Leaves"})
    {
        const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
        if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        {
            look.push_back(std::string(name) + ": absent");
            continue;
        }
        const Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
        std::string text = std::string(name) + ": " + material->getTechnique(0)->getName();
        text += " " + (pass->hasVertexProgram() ? pass->getVertexProgramName() : std::string("-"));
        text += " " + (pass->hasFragmentProgram() ? pass->getFragmentProgramName() : std::string("-"));
        for (const Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
            text += " " + unit->getName() + "=" + unit->getTextureName();
        look.push_back(text);
    }
    return look;
}

std::vector<std::string> TemplatesUnder(WalkScene scene, BaseApplication* application)
{
    auto harness = scene.Load(application);
    EXPECT_TRUE(harness);
    if (!harness)
        return {};
    harness->Frame(2);
    return SharedTemplates();
}

TEST(SnowCottagesSwitchedAwayTest, TheNextSceneFindsTheSharedTemplatesAsTheyWere)
{
    ForgetValuesReadOncePerProcess();
    const std::vector<std::string> before = TemplatesUnder(MorrowickScene(), new Morrowick());
    ASSERT_EQ(4u, before.size());
    // The cottages do replace them while they run.
    EXPECT_NE(before, TemplatesUnder(BelvorenScene(), new Belvoren()));
    EXPECT_NE(before, TemplatesUnder(RimeholtScene(), new Rimeholt()));
    EXPECT_EQ(before, TemplatesUnder(MorrowickScene(), new Morrowick()));
    ForgetValuesReadOncePerProcess();
}
}
