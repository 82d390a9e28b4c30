// The monument hosts: the application each makes, with its pack, the
// family's material folder, and the values file it names for its scene.
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/OpenSceneHost.h"
#include "Monuments/Duskaran/DuskaranWallpaper.h"
#include "Monuments/Ostrevane/OstrevaneWallpaper.h"
#include "Monuments/Solavine/SolavineWallpaper.h"
#include "Monuments/Umbrastone/UmbrastoneWallpaper.h"

#include <HostTestTools.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace
{
class MonumentHostsTest : public ::testing::Test
{
protected:
    MonumentHostsTest()
        : m_App(::testing::UnitTest::GetInstance()->current_test_info()->name())
    {
        EnterTestWorkingFolder();
    }

    template <typename Host, typename Scene>
    static void ExpectScene(const std::string& name, const std::string& pack)
    {
        SCOPED_TRACE(name);
        OpenSceneHost<Host> host(name, "", {});
        ASSERT_TRUE(host.CreateApplication());
        ASSERT_TRUE(host.CreateApplication()) << "a second application replaces the first";
        auto* scene = dynamic_cast<Scene*>(host.m_App);
        ASSERT_NE(nullptr, scene);
        EXPECT_EQ(pack, scene->GetScenePack());
        const auto& locations = scene->resourceLocations;
        EXPECT_EQ(1, std::count_if(locations.begin(), locations.end(), [](const auto& location) {
                      return location.name == "Resources/Base/Materials/Monuments" && !location.recursive;
                  }));
        std::map<std::string, std::string> params;
        host.FillRenderWindowParams(params);
        EXPECT_EQ(name + "_values.txt", params["values.txt"]);
        EXPECT_EQ(0u, params.count("EnableShadows"));
    }

    LumerantTestApp m_App;
};
}

TEST_F(MonumentHostsTest, EachHostMakesItsSceneOnItsPack)
{
    ExpectScene<OstrevaneWallpaper, Ostrevane>("Ostrevane", "Ostrevane.SSS");
    ExpectScene<SolavineWallpaper, Solavine>("Solavine", "Solavine.SSS");
    ExpectScene<DuskaranWallpaper, Duskaran>("Duskaran", "Duskaran.SSS");
    ExpectScene<UmbrastoneWallpaper, Umbrastone>("Umbrastone", "umbrastone.SSS");
}
