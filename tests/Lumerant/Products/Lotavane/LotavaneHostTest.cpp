// The pond's host: what each "scene" option makes of it (edition, pond, keys,
// options of the scene) and an edition playing through the real controller.
#include "Lotavane/Lotavane/LotavaneWallpaper.h"
#include "Lumerant/TestSupport/HostedContent.h"
#include "Lumerant/TestSupport/SceneTestKit.h"

#include <Store.h>
#include <TestPaths.h>
#include <WallpaperFactory.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
class ProbeHost : public LotavaneWallpaper
{
public:
    using LotavaneWallpaper::FillRenderWindowParams;
    using LotavaneWallpaper::LotavaneWallpaper;
    using LotavaneWallpaper::MakeApplication;
    Lotavane3D::CLotavane* Pond() const { return dynamic_cast<Lotavane3D::CLotavane*>(m_App); }
};

const char* const kProbeClass = "LotavaneProbeWallpaper";

class LotavaneHostTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        WallpaperFactory::Register(kProbeClass, WallpaperFactory::OwnCreator<ProbeHost>());
        HostedContent::AddInstalledProduct("LumerantWin.lotavane_brevaine", TestPaths::BinDir() + "/Resources/Lotavane");
    }

    void TearDown() override
    {
        SceneTest::TearDown();
        delete Store::Instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(LotavaneHostTest, SceneOptionChoosesTheEditionItsPondKeysAndScene)
{
    const struct
    {
        const char* scene; // null: no option
        const char* prefix;
        const char* pondNumber;
        const char* fishCount;
        bool lite;
    } cases[] = {{"1", "Lotavane_Brevaine", "2", "8", false}, {"3", "Lotavane_Dalquen", "6", "8", false},
                 {"0", "LotavaneLite", "1", "4", true},       {"5", "LotavaneLite", "1", "4", true},
                 {"-3", "LotavaneLite", "1", "4", true},      {"abc", "LotavaneLite", "1", "4", true},
                 {nullptr, "LotavaneLite", "1", "4", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scene ? c.scene : "none");
        std::map<std::string, std::string> options;
        if (c.scene)
            options["scene"] = c.scene;
        ProbeHost host("", options);
        EXPECT_EQ(host.GetProductKey(), c.prefix);
        EXPECT_FALSE(host.UsesDefaultSoundSettings());
        std::map<std::string, std::string> params;
        host.FillRenderWindowParams(params);
        EXPECT_EQ(params["PondNumber"], c.pondNumber);
        EXPECT_EQ(params["FishCount"], c.fishCount);
        EXPECT_EQ(params["EnableSounds"], "True");
        EXPECT_EQ(params["DisableFadeIn"], "True");
        const std::unique_ptr<Lotavane3D::CLotavane> pond(host.MakeApplication());
        EXPECT_EQ(pond->IsLite(), c.lite);
    }
    // The lite class name with an edition's option runs the edition.
    LotavaneLiteWallpaper lite("", {{"scene", "3"}});
    EXPECT_EQ(lite.Edition().pondNumber, 6);
    EXPECT_EQ(lite.Edition().dragonfliesKey, "Lotavane_Dalquen_Dragonflies");
}

TEST_F(LotavaneHostTest, AnEditionPlaysItsPondThroughTheController)
{
    QVariantHash options;
    options.insert(QStringLiteral("scene"), QStringLiteral("1"));
    StartFirst(MakeProduct(38, QStringLiteral("Lotavane"), kProbeClass, options,
                           QStringLiteral("LumerantWin.lotavane_brevaine")));
    auto* host = dynamic_cast<ProbeHost*>(Controller()->GetScreensaver());
    ASSERT_NE(host, nullptr);
    Lotavane3D::CLotavane* pond = host->Pond();
    ASSERT_NE(pond, nullptr);
    EXPECT_EQ(pond->PondIndex(), 2);
    EXPECT_TRUE(Spin([pond] { return pond->WaterInitialised(); }, 30s));
}
}
