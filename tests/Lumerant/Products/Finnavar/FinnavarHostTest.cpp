// The Finnavar host: what each "scene" option makes of it (edition, keys,
// seabed), the species it starts with, the options it gives its scene with
// and without a settings store, and the feature switches it passes on.
#include "Finnavar/Finnavar/Finnavar.h"
#include "Finnavar/Finnavar/FinnavarWallpaper.h"
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/OpenSceneHost.h"

#include <Settings.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace
{
class ProbeHost : public OpenSceneHost<FinnavarWallpaper>
{
public:
    using OpenSceneHost::OpenSceneHost;
    void DropStore() { m_Settings = nullptr; }
    Finnavar3D::CFinnavar* Scene() const { return dynamic_cast<Finnavar3D::CFinnavar*>(m_App); }

    std::map<std::string, std::string> Params()
    {
        std::map<std::string, std::string> params;
        FillRenderWindowParams(params);
        return params;
    }
};

class FinnavarHostTest : public ::testing::Test
{
protected:
    void SetUp() override { m_App = std::make_unique<LumerantTestApp>("finnavar"); }

    std::unique_ptr<LumerantTestApp> m_App;
};
}

TEST_F(FinnavarHostTest, TheSceneOptionChoosesTheEditionItsKeysAndItsSeabed)
{
    const struct
    {
        const char* scene; // null: no option
        const char* prefix;
        const char* pond;
    } cases[] = {{"2", "Finnavar_hullmire", "3"},   {"0x2", "Finnavar_hullmire", "3"}, {"2b", "Finnavar_hullmire", "3"},
                 {"1", "Finnavar_skyrest", "2"},    {"3", "Finnavar_pelagrine", "0"},  {"7", "Finnavar_dunefloor", "1"},
                 {"-1", "Finnavar_dunefloor", "1"}, {"text", "Finnavar_dunefloor", "1"}, {nullptr, "Finnavar_dunefloor", "1"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scene ? c.scene : "none");
        std::map<std::string, std::string> options;
        if (c.scene)
            options["scene"] = c.scene;
        Settings::Instance()->SetInt(std::string(c.prefix) + "_SharkSelection", 1);
        ProbeHost host("", options);
        EXPECT_EQ(host.GetProductKey(), c.prefix);
        EXPECT_EQ(host.GetDisplayName(), "Finnavar");
        ASSERT_TRUE(host.CreateApplication());
        const auto params = host.Params();
        EXPECT_EQ(params.at("PondNumber"), c.pond);
        EXPECT_EQ(params.at("SharkNumber"),
                  std::to_string(FinnavarWallpaper::GetEdition(host.GetEditionIndex()).sharkA));
        EXPECT_EQ(params.at("EnableSounds"), "True");
        EXPECT_EQ(params.at("DisableFadeIn"), "True");
        EXPECT_EQ(params.at("UseHalfTextures"), "False");
    }
}

TEST_F(FinnavarHostTest, WithoutAFixedChoiceTheSpeciesTakeTurnsFromStartToStart)
{
    Settings* settings = Settings::Instance();
    settings->SetInt("Finnavar_dunefloor_SharkSelection", 0);
    settings->SetInt("Finnavar_dunefloor_SharkSelectionStore", 1);
    const std::pair<const char*, int> starts[] = {{"4", 0}, {"5", 1}, {"4", 0}};
    for (const auto& [shark, stored] : starts)
    {
        ProbeHost host("", {{"scene", "0"}});
        ASSERT_TRUE(host.CreateApplication());
        EXPECT_EQ(host.Params().at("SharkNumber"), shark);
        EXPECT_EQ(settings->GetInt("Finnavar_dunefloor_SharkSelectionStore", -1), stored);
    }
    // A fixed second species: it starts, and the store records it.
    settings->SetInt("Finnavar_dunefloor_SharkSelection", 2);
    ProbeHost host("", {{"scene", "0"}});
    ASSERT_TRUE(host.CreateApplication());
    EXPECT_EQ(host.Params().at("SharkNumber"), "5");
    EXPECT_EQ(settings->GetInt("Finnavar_dunefloor_SharkSelectionStore", -1), 1);
}

TEST_F(FinnavarHostTest, TheStoredSettingsBecomeTheScenesOptionsAndWithoutAStoreItsFeaturesAreOff)
{
    Settings* settings = Settings::Instance();
    settings->SetInt("Finnavar_skyrest_CameraInWallpaperMode", 1);
    {
    settings->SetBool("Finnavar_skyrest_Seaweeds", false);
    settings->SetBool("Finnavar_skyrest_PilotFish", true);
    ProbeHost host("", {{"scene", "1"}});
    ASSERT_TRUE(host.CreateApplication());
    const auto params = host.Params();
    EXPECT_EQ(params.at("UseStaticCamera"), "False");
    EXPECT_EQ(params.at("EnableGrass"), "False");
    EXPECT_EQ(params.at("EnablePilotFish"), "True");
    EXPECT_EQ(params.at("EnableBoids"), "True") << "unstored: on";

    // A switch in the settings reaches the scene as a flag and a request.
    Finnavar3D::CFinnavar* scene = host.Scene();
    ASSERT_NE(scene, nullptr);
    settings->SetBool("Finnavar_skyrest_FishSchools", false);
    host.SettingsChanged("Finnavar_skyrest_FishSchools");
    EXPECT_FALSE(scene->schoolsEnabled);
    EXPECT_TRUE(scene->schoolsChangeRequest);
    EXPECT_FALSE(scene->grassChangeRequest);
    }
    // One application at a time: the first host is gone.
    ProbeHost bare("", {{"scene", "1"}});
    bare.DropStore();
    ASSERT_TRUE(bare.CreateApplication());
    const auto params = bare.Params();
    for (const char* feature : {"EnableGrass", "EnableBoids", "EnableRemore", "EnablePilotFish", "UseStaticCamera"})
        EXPECT_EQ(params.at(feature), "False") << feature;
    EXPECT_EQ(params.at("SharkNumber"), "0");
    EXPECT_EQ(params.at("PondNumber"), "2");
}
