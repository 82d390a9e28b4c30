// Scene switches through the real controller and the test scene host: the
// states, the fader windows over every display, starts that fail and what
// comes after them, restarts and display changes.
#include "Lumerant/TestSupport/MessageCapture.h"
#include "Lumerant/TestSupport/SceneTestKit.h"

#include <FaderWindow.h>
#include <NativeWindowOps.h>
#include <PrivateServerMonitors.h>
#include <ScreenPixels.h>
#include <WallpaperFactory.h>
#include <Win32FaderWindow.h>
#include <WinPowerManager.h>

#include <QColor>
#include <QDir>
#include <QMetaMethod>

#include <malloc.h>

#include <atomic>
#include <thread>

namespace
{
// Two displays side by side on the private server.
const std::vector<DisplayRect> kTwoDisplays = {{0, 0, 640, 720}, {640, 0, 640, 720}};

const QRgb kPink = qRgb(204, 51, 153);
const QRgb kBlue = qRgb(25, 76, 229);

QVariantHash Scene(const char* background, bool hold = false)
{
    QVariantHash options;
    options.insert(QStringLiteral("background"), QString::fromLatin1(background));
    if (hold)
        options.insert(QStringLiteral("hold"), QStringLiteral("1"));
    return options;
}

bool Near(QRgb pixel, QRgb colour, int tolerance = 12)
{
    return std::abs(qRed(pixel) - qRed(colour)) <= tolerance && std::abs(qGreen(pixel) - qGreen(colour)) <= tolerance &&
           std::abs(qBlue(pixel) - qBlue(colour)) <= tolerance;
}

std::string Describe(QRgb pixel)
{
    return QColor(pixel).name().toStdString();
}

// The screen as an image, saved beside the test's working folder for a look.
QImage Screen(const char* name)
{
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> pixels = ScreenPixels(width, height);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, pixels[static_cast<size_t>(y) * width + x] | 0xFF000000u);
    }
    image.save(QDir::current().filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    return image;
}

// What the process has allocated and not freed, small and large blocks.
size_t AllocatedBytes()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

class SceneSwitchTest : public SceneTest
{
protected:
    // Switches between two scenes with the option on, each played until it
    // has drawn its frames, textures and all: two switches warm up what the
    // process keeps for any scene, and four more must leave less allocated
    // than a depth buffer of the given size.
    void ExpectSwitchesLeaveLessThan(const QString& option, size_t depthBufferBytes)
    {
        QVariantHash options = Scene("0.8 0.2 0.6");
        options.insert(option, QStringLiteral("1"));
        const PSProductPtr scenes[] = {
            MakeProduct(1, QStringLiteral("First"), TestSceneWallpaper::kClassName, options),
            MakeProduct(2, QStringLiteral("Second"), TestSceneWallpaper::kClassName, options)};
        StartFirst(scenes[0]);
        ASSERT_TRUE(Play(scenes[1]));
        ASSERT_TRUE(Play(scenes[0]));
        const size_t warm = AllocatedBytes();
        constexpr int kSwitches = 4;
        for (int i = 0; i < kSwitches; ++i)
            ASSERT_TRUE(Play(scenes[(i + 1) % 2])) << "switch " << i;
        EXPECT_LT(AllocatedBytes(), warm + depthBufferBytes)
            << "allocated " << warm / 1024 << " kB after the warm-up, " << AllocatedBytes() / 1024 << " kB after "
            << kSwitches << " more switches (a depth buffer takes " << depthBufferBytes / 1024 << " kB)";
    }

    // Plays the scene until it has drawn its frames.
    static bool Play(const PSProductPtr& scene)
    {
        if (Controller()->GetCurrentProduct() != scene && !Controller()->OnNextProductChanged(scene))
            return false;
        const bool playing = Spin(
            [&scene] {
                return Controller()->GetState() == ScreensaverController::Playing &&
                       Controller()->GetScreensaver() && Controller()->GetScreensaver()->GetProduct() == scene &&
                       Controller()->GetScreensaver()->IsReady();
            },
            30s);
        Spin([] { return false; }, 500ms);
        return playing;
    }
};
}

TEST_F(SceneSwitchTest, SwitchFadesEveryDisplayToThePictureAndBack)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer(kTwoDisplays);

    const PSProductPtr first = MakeProduct(1, QStringLiteral("First"), TestSceneWallpaper::kClassName,
                                           Scene("0.8 0.2 0.6"));
    const PSProductPtr second = MakeProduct(2, QStringLiteral("Second"), TestSceneWallpaper::kClassName,
                                            Scene("0.1 0.3 0.9", true));
    const PSProductPtr third = MakeProduct(3, QStringLiteral("Third"), TestSceneWallpaper::kClassName);
    EXPECT_EQ(ScreensaverController::None, Controller()->GetState());
    StartFirst(first);
    LMScreensaver* firstHost = Host();
    ASSERT_EQ(2u, firstHost->m_Windows.size());
    EXPECT_TRUE(Controller()->GetFaders().IsEmpty()) << "the first scene starts without faders";
    EXPECT_EQ(1, Settings::Instance()->GetWallpaperNumber());

    // Choosing the running product again restarts nothing.
    EXPECT_TRUE(Controller()->OnNextProductChanged(first));
    EXPECT_EQ(firstHost, Host());
    EXPECT_EQ(ScreensaverController::Playing, Controller()->GetState());

    ASSERT_TRUE(Spin(
        [] {
            const QImage screen = Screen("before");
            return Near(screen.pixel(320, 360), kPink) && Near(screen.pixel(960, 360), kPink);
        },
        20s))
        << "the first scene shows on both displays";

    EXPECT_TRUE(Controller()->OnNextProductChanged(second));
    EXPECT_EQ(ScreensaverController::Loading, Controller()->GetState());
    EXPECT_FALSE(Controller()->OnNextProductChanged(third)) << "a product during a switch is dropped";
    EXPECT_EQ(second, Controller()->GetCurrentProduct());

    // Black: the second host runs behind the faders and holds its load.
    ASSERT_TRUE(Spin(
        [&] {
            const FaderWindow* fader = Controller()->GetFaders().First();
            return fader && fader->IsOpaque() && Host() != firstHost;
        },
        20s));
    ASSERT_EQ(2u, Controller()->GetFaders().Faders().size());
    std::vector<unsigned long> faderWindows;
    for (FaderWindow* fader : Controller()->GetFaders().Faders())
        faderWindows.push_back(static_cast<Win32FaderWindow*>(fader)->GetWindow());
    // Each fader paints its picture on its own; the screen is read once all have.
    QImage midSwitch;
    Spin(
        [&] {
            QCoreApplication::processEvents();
            midSwitch = Screen("mid-switch");
            return Near(midSwitch.pixel(320, 360), kLogoColour) && Near(midSwitch.pixel(960, 360), kLogoColour);
        },
        20s);
    for (const int left : {0, 640})
    {
        SCOPED_TRACE(left);
        // The logo in the middle, the blurred first scene around it.
        EXPECT_TRUE(Near(midSwitch.pixel(left + 320, 360), kLogoColour)) << Describe(midSwitch.pixel(left + 320, 360));
        EXPECT_TRUE(Near(midSwitch.pixel(left + 100, 100), kPink)) << Describe(midSwitch.pixel(left + 100, 100));
    }
    EXPECT_EQ(ScreensaverController::Loading, Controller()->GetState());

    Host()->App()->allowLoad = true;
    ASSERT_TRUE(Spin([] { return Controller()->GetState() == ScreensaverController::Playing; }, 30s));
    EXPECT_TRUE(Controller()->GetFaders().IsEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const unsigned long window : faderWindows)
        EXPECT_FALSE(NativeWindowOps().Exists(window)) << "no fader window is left";
    ASSERT_TRUE(Spin(
        [] {
            const QImage screen = Screen("after");
            return Near(screen.pixel(320, 360), kBlue) && Near(screen.pixel(960, 360), kBlue);
        },
        20s));

    const std::vector<ScreensaverController::State> expected = {
        ScreensaverController::Loading, ScreensaverController::Playing, ScreensaverController::Loading,
        ScreensaverController::Playing};
    EXPECT_EQ(expected, m_States);
    EXPECT_EQ(2, Settings::Instance()->GetWallpaperNumber());
}

// The old scene's rendering report, queued before the switch began and
// arriving while the faders still fade to black, leaves the switch loading.
TEST_F(SceneSwitchTest, OldScenesRenderingReportDuringTheFadeKeepsTheSwitchLoading)
{
    StartFirst(MakeProduct(1, QStringLiteral("First"), TestSceneWallpaper::kClassName));
    LMScreensaver* firstHost = Host();
    EXPECT_TRUE(Controller()->OnNextProductChanged(
        MakeProduct(2, QStringLiteral("Second"), TestSceneWallpaper::kClassName, Scene("0.1 0.3 0.9", true))));
    ASSERT_EQ(ScreensaverController::Loading, Controller()->GetState());
    ASSERT_EQ(FaderWindow::FadingIn, Controller()->GetFaders().First()->GetMode());

    emit firstHost->RenderingStarted();
    QCoreApplication::processEvents();

    EXPECT_EQ(ScreensaverController::Loading, Controller()->GetState());
    EXPECT_EQ(firstHost, Host());
}

// The controller hears the host through its player by the signals' names: a
// name that matches no signal or slot connects nothing, and that report
// would be lost without a word. Each report of the running host is
// connected to the controller's handler of it.
TEST_F(SceneSwitchTest, EveryReportOfTheRunningHostReachesItsHandler)
{
    MessageCapture log;
    StartFirst(MakeProduct(1, QStringLiteral("First"), TestSceneWallpaper::kClassName));
    LMScreensaver* host = Host();
    ASSERT_NE(nullptr, host);
    const struct
    {
        QMetaMethod signal;
        const char* handler;
    } reports[] = {
        {QMetaMethod::fromSignal(&LMScreensaver::LoadingFinished), "ScreensaverDidFinishLoading()"},
        {QMetaMethod::fromSignal(&LMScreensaver::LoadingFailed), "ScreensaverDidFailLoading()"},
        {QMetaMethod::fromSignal(&LMScreensaver::RenderingStarted), "ScreensaverDidStartRendering()"},
        {QMetaMethod::fromSignal(&LMScreensaver::WallpaperModeEntered), "ScreensaverDidEnterWallpaperMode()"},
        {QMetaMethod::fromSignal(&LMScreensaver::ScreensaverModeEntered), "ScreensaverDidEnterScreensaverMode()"},
        {QMetaMethod::fromSignal(&LMScreensaver::WallpaperStateChanged), "WallpaperStateDidChange()"},
        {QMetaMethod::fromSignal(&LMScreensaver::RestartRequired), "ScreensaverRequestedRestart()"},
    };
    EXPECT_TRUE(MessageCapture::Containing({QStringLiteral("QObject::connect")}).empty());
    const QMetaObject* controller = Controller()->metaObject();
    for (const auto& report : reports)
    {
        SCOPED_TRACE(report.signal.methodSignature().toStdString());
        const int handler = controller->indexOfSlot(report.handler);
        ASSERT_NE(-1, handler) << report.handler;
        // Breaking the connection tells whether it was there.
        EXPECT_TRUE(QObject::disconnect(host, report.signal, Controller(), controller->method(handler)));
    }
}

TEST_F(SceneSwitchTest, UnknownClassStopsTheSceneAndTheNextProductStarts)
{
    MessageCapture log;
    StartFirst(MakeProduct(1, QStringLiteral("First"), TestSceneWallpaper::kClassName));
    EXPECT_TRUE(Controller()->OnNextProductChanged(MakeProduct(7, QStringLiteral("Nowhere"), "Foo")));
    ASSERT_TRUE(Spin(
        [] { return Controller()->GetState() == ScreensaverController::None && Controller()->GetFaders().IsEmpty(); },
        20s));
    EXPECT_EQ(nullptr, Controller()->GetScreensaver());
    EXPECT_EQ(1, MessageCapture::Containing({QStringLiteral("Can't create wallpaper Foo")}).size());

    // Nothing runs, so the next product starts at once.
    EXPECT_TRUE(Controller()->OnNextProductChanged(MakeProduct(2, QStringLiteral("Second"), TestSceneWallpaper::kClassName)));
    EXPECT_NE(nullptr, Controller()->GetScreensaver());
    ASSERT_TRUE(Spin([] { return Controller()->GetState() == ScreensaverController::Playing; }, 30s));
}

TEST_F(SceneSwitchTest, SceneThatFailsToLoadStopsAndTheNextProductStarts)
{
    for (const char* failure : {"engine", "standard", "false"})
    {
        SCOPED_TRACE(failure);
        QVariantHash options;
        options.insert(QStringLiteral("fail"), QString::fromLatin1(failure));
        const PSProductPtr broken = MakeProduct(5, QStringLiteral("Broken"), TestSceneWallpaper::kClassName, options);
        Controller()->OnNextProductChanged(broken);
        ASSERT_TRUE(Spin(
            [] { return Controller()->GetState() == ScreensaverController::None && Controller()->GetFaders().IsEmpty(); },
            30s));
        EXPECT_TRUE(Controller()->CurrentProductFailed());

        const PSProductPtr next = MakeProduct(6, QStringLiteral("Next"), TestSceneWallpaper::kClassName);
        ASSERT_TRUE(Controller()->OnNextProductChanged(next)) << "the broken scene must not hold the switch";
        ASSERT_TRUE(Spin([] { return Controller()->GetState() == ScreensaverController::Playing; }, 30s));
        EXPECT_FALSE(Controller()->CurrentProductFailed());
        EXPECT_EQ(next, Controller()->GetScreensaver()->GetProduct());
    }
}

namespace
{
std::atomic<bool> s_ContentMissing{true};

// A host whose content folder is missing until the test lets it be found.
void RegisterFlakyContentHost()
{
    WallpaperFactory::Register("FlakyContentWallpaper", [](const std::filesystem::path&, const WallpaperFactory::Options& options) {
        const std::filesystem::path folder = s_ContentMissing ? "No such content" : "";
        return std::unique_ptr<LMScreensaver>(new TestSceneWallpaper("Flaky Content", folder, options));
    });
}
}

TEST_F(SceneSwitchTest, FailedRunIsLoggedAndADisplayChangeStartsTheProductAgain)
{
    MessageCapture log;
    RegisterFlakyContentHost();
    s_ContentMissing = true;
    const PSProductPtr product = MakeProduct(4, QStringLiteral("Flaky"), "FlakyContentWallpaper");
    EXPECT_FALSE(Controller()->OnNextProductChanged(product));
    EXPECT_EQ(1, MessageCapture::Containing({QStringLiteral("m_Screensaver->Run() failed!")}).size());
    ASSERT_TRUE(Spin([] { return Controller()->GetState() == ScreensaverController::None; }, 5s));
    EXPECT_EQ(nullptr, Controller()->GetScreensaver());

    // The power manager reports a display change on its own thread.
    s_ContentMissing = false;
    std::thread powerThread([] { WinPowerManager::Instance()->onDisplayChange(); });
    powerThread.join();
    EXPECT_EQ(nullptr, Controller()->GetScreensaver()) << "the change is handled on the GUI thread";
    ASSERT_TRUE(Spin([] { return Controller()->GetState() == ScreensaverController::Playing; }, 30s));
    EXPECT_EQ(product, Controller()->GetScreensaver()->GetProduct());
}

TEST_F(SceneSwitchTest, AntialiasingRestartsTheSceneBehindFaders)
{
    const PSProductPtr product = MakeProduct(1, QStringLiteral("First"), TestSceneWallpaper::kClassName);
    StartFirst(product);
    LMScreensaver* before = Host();
    m_States.clear();
    Settings::Instance()->SetAntialiasing(true);
    bool fadersSeen = false;
    ASSERT_TRUE(Spin(
        [&] {
            fadersSeen = fadersSeen || !Controller()->GetFaders().IsEmpty();
            return Host() != before && Controller()->GetState() == ScreensaverController::Playing;
        },
        30s));
    EXPECT_TRUE(fadersSeen);
    EXPECT_EQ(product, Host()->GetProduct());
    const std::vector<ScreensaverController::State> expected = {ScreensaverController::Loading,
                                                                 ScreensaverController::Playing};
    EXPECT_EQ(expected, m_States);
    Settings::Instance()->SetAntialiasing(false);
}

// Each scene start makes a new engine. The depth buffers that a scene's
// textures took go with the scene, in the GL driver as well: scene after
// scene, the memory the process holds stays that of one scene.
TEST_F(SceneSwitchTest, ASwitchLeavesNoDepthBufferOfTheLastScenesRenderTexture)
{
    ExpectSwitchesLeaveLessThan(QStringLiteral("renderTexture"), size_t(kRenderTextureSize) * kRenderTextureSize * 4);
}

// The offscreen renderer draws each window into a texture of the window's
// size, whose depth buffer is that size as well.
TEST_F(SceneSwitchTest, ASwitchLeavesNoDepthBufferOfTheLastScenesOffscreenTexture)
{
    int width = 0;
    int height = 0;
    ScreenPixels(width, height);
    ExpectSwitchesLeaveLessThan(QStringLiteral("offscreen"), size_t(width) * height * 4);
}

// With a window per display each window draws through an offscreen texture of
// its own, made and drawn in the window's context, while the teardown runs in
// one context: the depth buffer made in another must go as well.
TEST_F(SceneSwitchTest, ASwitchOnTwoDisplaysLeavesNoDepthBufferOfAnOffscreenTexture)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer(kTwoDisplays);
    ExpectSwitchesLeaveLessThan(QStringLiteral("offscreen"), size_t(kTwoDisplays[0].width) * kTwoDisplays[0].height * 4);
}
