// What a scene that the controller starts tells the analytics, and where a
// downloadable scene finds its content.
#include "Lumerant/TestSupport/SceneTestKit.h"

#include <HostedProduct.h>
#include <Store.h>
#include <ZtAnalyticsWorker.h>

#include <QJsonArray>

namespace
{
class ScreenViewTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        m_App->TurnOnAnalytics();
    }
};

// Name and "page_location" of each queued analytics message.
std::vector<std::pair<QString, QString>> Screens()
{
    std::vector<std::pair<QString, QString>> screens;
    for (const ZtAnalyticsWorker::Message& message : ZtAnalytics::Instance()->GetWorker()->GetQueue())
    {
        const QJsonObject event = message.json["events"].toArray()[0].toObject();
        screens.emplace_back(event["name"].toString(), event["params"].toObject()["page_location"].toString());
    }
    return screens;
}
}

TEST_F(ScreenViewTest, AStartedSceneReportsItsClassAndMode)
{
    StartFirst(MakeProduct(1, QStringLiteral("First"), TestSceneWallpaper::kClassName));

    const std::vector<std::pair<QString, QString>> expected = {{"page_view", "TestSceneWallpaper/Wallpaper"},
                                                               {"ScreenView", "TestSceneWallpaper/Wallpaper"}};
    EXPECT_EQ(expected, Screens());
}

TEST_F(ScreenViewTest, ADownloadableSceneRunsFromItsContentAndReportsItsId)
{
    Store::SetAppInfo("LumerantWin", "1.6.0");
    auto hosted = std::make_shared<HostedProduct>("LumerantWin.tarnwick", std::vector<std::string>(), Store::Instance());
    Store::Instance()->AddProduct(hosted);
    std::filesystem::create_directories(hosted->GetContentPath());
    QVariantHash entry = {{"code", 1}, {"name", "Tarnwick"}, {"class", TestSceneWallpaper::kClassName},
                          {"productId", "LumerantWin.tarnwick"}};

    StartFirst(std::make_shared<PSProduct>(entry));

    EXPECT_EQ(hosted->GetContentPath(), Host()->GetContentFolder());
    const std::vector<std::pair<QString, QString>> expected = {{"page_view", "tarnwick/Wallpaper"},
                                                               {"ScreenView", "tarnwick/Wallpaper"}};
    EXPECT_EQ(expected, Screens());
    delete ScreensaverController::Instance();
    delete Store::Instance();
}
