// Every scene host the wallpaper factory knows: made through the factory and
// run by the real controller under the test's X display on its family's kit
// (installed as its hosted content), twice in one process (what one host
// leaves behind shows up in the next), drawing a lit pixel and logging no
// engine exception; its settings dialog writes only keys the host reads. A
// scene joins these tests by registering its host with the factory and
// naming it with its kit (lm_add_scene_kit ... HOSTS).
#include "FixtureScenes.h"
#include "Lumerant/TestSupport/FactorySceneTest.h"
#include "Lumerant/TestSupport/MessageCapture.h"
#include "Lumerant/TestSupport/SceneKits.h"

#include <LMScreensaverSettingsDialog.h>
#include <WallpaperFactory.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QSettings>
#include <QWidget>

#include <filesystem>
#include <map>
#include <string>

namespace
{
QSet<QString> StoredKeys()
{
    const QStringList keys = QSettings().allKeys();
    return QSet<QString>(keys.begin(), keys.end());
}

// Changes every control of the dialog and puts it back; answers the keys written meanwhile.
QSet<QString> KeysTheDialogWrites(QWidget* window, LMScreensaverSettingsDialog* dialog)
{
    QSet<QString> written;
    const QMetaObject::Connection recording = QObject::connect(
        Settings::Instance(), &Settings::SettingsChanged,
        [&written](const QString& key, const QVariant&) { written.insert(key); });
    dialog->Show();
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    {
        if (button->isCheckable() && button->isEnabled())
        {
            button->click();
            button->click();
        }
    }
    for (QComboBox* box : window->findChildren<QComboBox*>())
    {
        const int index = box->currentIndex();
        box->setCurrentIndex((index + 1) % std::max(1, box->count()));
        box->setCurrentIndex(index);
    }
    for (QAbstractSlider* slider : window->findChildren<QAbstractSlider*>())
    {
        const int value = slider->value();
        slider->setValue(value == slider->maximum() ? slider->minimum() : slider->maximum());
        slider->setValue(value);
    }
    QObject::disconnect(recording);
    return written;
}

class FactorySmokeTest : public FactorySceneTest
{
protected:
    void SetUp() override
    {
        FactorySceneTest::SetUp();
        RegisterFixtureScenes();
    }
};
}

TEST_F(FactorySmokeTest, EveryHostHasAProductKeyOfItsOwn)
{
    // A host registered under two catalogue classes (whose options choose
    // the product) shares its keys with itself only: same display name.
    std::map<std::string, std::pair<std::string, std::string>> classByKey;
    for (const auto& [className, creator] : WallpaperFactory::Classes())
    {
        SCOPED_TRACE(className);
        const std::unique_ptr<LMScreensaver> host = creator("", {});
        ASSERT_NE(nullptr, host);
        EXPECT_FALSE(host->GetProductKey().empty());
        const auto [previous, added] =
            classByKey.emplace(host->GetProductKey(), std::make_pair(className, host->GetDisplayName()));
        EXPECT_TRUE(added || previous->second.second == host->GetDisplayName())
            << "shares its settings keys with " << previous->second.first;
    }
    EXPECT_EQ(1u, classByKey.count("TestScene")) << "the test host is among them";
    EXPECT_EQ(1u, classByKey.count("FixtureAlpha")) << "and the fixture family's";
}

// A family's host plays on the kit its family's build names for it,
// installed where the controller finds its hosted content.
TEST_F(FactorySmokeTest, TheFixtureFamilysHostPlaysOnTheKitTheTableGives)
{
    const std::string kit = SceneKits::FolderOf("FixtureAlphaWallpaper");
    ASSERT_FALSE(kit.empty());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(kit) / "FixtureAlpha.SSS")) << kit;
    StartFirst(ProductOnItsKit(1, "FixtureAlphaWallpaper"));
    EXPECT_EQ(GetHostedContentDirectory() / "LumerantWin.scene_1", Controller()->GetScreensaver()->GetContentFolder());
    ASSERT_TRUE(Spin(&MiddleOfTheScreenShowsTheScene, 20s)) << std::hex << MiddleScreenPixel();
}

// The hosts in shards, each shard one test with its own time limit: the
// hosts of a shard run one after the other in one process.
constexpr int kSmokeShards = 8;
class FactorySmokeShardTest : public FactorySmokeTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(FactorySmokeShardTest, EveryHostRunsTwiceInOneProcessLitAndWithoutExceptions)
{
    MessageCapture log;
    int id = 1;
    int index = 0;
    for (const auto& entry : WallpaperFactory::Classes())
    {
        if (index++ % kSmokeShards != GetParam())
            continue;
        const std::string& className = entry.first;
        for (int round = 1; round <= 2; ++round)
        {
            SCOPED_TRACE(className + ", round " + std::to_string(round));
            const QSet<QString> keysBefore = StoredKeys();
            StartFirst(ProductOnItsKit(id, className));
            ++id;
            // A guard against a scene that never draws, not a load-speed target (those are benchmarks): the
            // largest kit takes 20 s to its first frame on a quiet machine, and more than 60 s while the
            // shuffled pass runs eight test programs beside it.
            ASSERT_TRUE(Spin(&MiddleOfTheScreenShowsTheScene, 180s))
                << "the scene draws: " << std::hex << MiddleScreenPixel();

            if (round == 1)
            {
                // Keys are read by the host when it writes its defaults for
                // them, or followed by it (a host may leave its keys unwritten).
                const QSet<QString> hostKeys = StoredKeys() - keysBefore;
                LMScreensaver* host = Controller()->GetScreensaver();
                QWidget window;
                window.resize(900, 600);
                LMScreensaverSettingsDialog* dialog = host->CreateSettingsDialog(&window);
                dialog->SetShowDefaultSettings(host->UsesDefaultSoundSettings());
                const QSet<QString> dialogKeys = KeysTheDialogWrites(&window, dialog);
                if (host->UsesDefaultSoundSettings())
                {
                    // Beside the scene's own controls, if it has any.
                    qsizetype soundKeys = 0;
                    for (const QString& key : dialogKeys)
                        soundKeys += key.contains(QStringLiteral("Sounds")) ? 1 : 0;
                    EXPECT_EQ(4, soundKeys) << "the four sound boxes write their keys";
                }
                for (const QString& key : dialogKeys)
                    EXPECT_TRUE(hostKeys.contains(key) || Settings::Instance()->HasObservers(key.toStdString()))
                        << "the dialog writes " << key.toStdString() << ", which the host neither reads nor follows";
            }

            // The controller and its host go, as at the end of the program.
            SceneTest::TearDown();
        }
    }
    const QStringList exceptions = MessageCapture::Containing({QStringLiteral("Exception:")});
    EXPECT_TRUE(exceptions.isEmpty()) << exceptions.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Hosts, FactorySmokeShardTest, ::testing::Range(0, kSmokeShards));
