// The preview video: the scene's picture first, then its looping clip, kept
// with the program or from the loopback download server, read back from the
// screen of an X server of the test's own, where no other test's window can
// cover it.
#include "MainWindowTest.h"

#include "Lumerant/TestSupport/LoopbackService.h"
#include "Lumerant/TestSupport/MessageCapture.h"
#include "Lumerant/TestSupport/MetaObjectDescription.h"

#include <AnalyticsSession.h>
#include <PSProduct.h>
#include <PrivateServerMonitors.h>
#include <VideoPlayer.h>
#include <ZtAnalytics.h>
#include <ZtAnalyticsWorker.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QJsonArray>
#include <QLabel>
#include <QMediaPlayer>
#include <QScreen>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace
{
const QColor kPictureColour(200, 30, 30);
const QColor kGreenClip(0x20, 0xc0, 0x40);
const QColor kBlueClip(0x20, 0x40, 0xd0);
const QColor kYellowClip(0xe0, 0xd0, 0x20);
const std::string kHdPath = "/video/hd/Two_Words.mp4";
const std::string kSdPath = "/video/Two_Words.mp4";

std::string Clip(const char* name)
{
    QFile file(QStringLiteral(LUMERANT_VIDEO_CLIPS_DIR "/%1.mp4").arg(QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "the clips are drawn at build time";
    return file.readAll().toStdString();
}

HttpResponse Answer(const std::string& body)
{
    HttpResponse response;
    response.headers = {{"Content-Type", "video/mp4"}};
    response.body = body;
    return response;
}

// Within what JPEG and the conversion from the video's colour space do to a
// colour; the colours told apart here are far from each other.
bool Near(const QColor& expected, const QColor& actual)
{
    const int tolerance = 40;
    return std::abs(expected.red() - actual.red()) <= tolerance
        && std::abs(expected.green() - actual.green()) <= tolerance
        && std::abs(expected.blue() - actual.blue()) <= tolerance;
}

int FailureEvents()
{
    int count = 0;
    for (const ZtAnalyticsWorker::Message& message : ZtAnalytics::Instance()->GetWorker()->GetQueue())
    {
        if (message.json["events"].toArray()[0].toObject()["name"].toString() == QLatin1String("VideoPlayingFailed"))
            ++count;
    }
    return count;
}

// Lets the player and the network run for a while.
void RunFor(int milliseconds)
{
    WaitUntil([] { return false; }, milliseconds);
}

// A window whose picture label and video view lie on top of each other, as in
// the scene information panel, with a player for them; the download server
// offers the two-word scene's HD clip (green) and SD clip (blue).
class VideoPlayerTest : public MainWindowTest
{
protected:
    VideoPlayerTest()
        : m_Files({{kHdPath, Answer(Clip("green"))}, {kSdPath, Answer(Clip("blue"))}})
        , m_Server([this](const HttpRequest& request) {
            const std::lock_guard<std::mutex> lock(m_FilesMutex);
            return LoopbackHttpServer::Files(m_Files)(request);
        })
    {
        // The test itself runs again on its own X server.
        if (!OnPrivateServer())
            return;
        m_Environment.Set("QT_MEDIA_BACKEND", "gstreamer");
        m_App.TurnOnAnalytics();
        QImage picture(320, 180, QImage::Format_RGB32);
        picture.fill(kPictureColour);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        picture.save(&buffer, "JPG", 95);
        m_App.WriteFile(QStringLiteral("Wallpapers/twowords.jpg"), jpeg);

        m_Window.resize(320, 180);
        m_Picture = new QLabel(&m_Window);
        m_Picture->setGeometry(m_Window.rect());
        m_View = new QGraphicsView(&m_Window);
        m_View->setGeometry(m_Window.rect());
        m_View->setFrameShape(QFrame::NoFrame);
        m_View->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_View->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_View->hide();
        ShowAndWait(m_Window);
        m_Player = std::make_unique<VideoPlayer>(m_Picture, m_View);
    }

    ~VideoPlayerTest() override
    {
        m_Player.reset();
        AnalyticsSession::End();
        ZtAnalytics::ReleaseInstance();
    }

    static PSProductPtr Product(const QString& name)
    {
        return std::make_shared<PSProduct>(QVariantHash{{"name", name}, {"image", "twowords"}});
    }

    void Configure() { m_Server.Configure(QStringLiteral("DownloadServer")); }

    // Plays the two-word scene's clip.
    void PlayTwoWords(bool hd) { m_Player->Play(Product(QStringLiteral("Two Words")), hd); }

    // What the server offers from now on.
    void Offer(std::map<std::string, HttpResponse> files)
    {
        const std::lock_guard<std::mutex> lock(m_FilesMutex);
        m_Files = std::move(files);
    }

    // Keeps the yellow clip with the program, at a path below its working folder.
    void Keep(const QString& path) const { m_App.WriteFile(path, QByteArray::fromStdString(Clip("yellow"))); }

    QMediaPlayer* MediaPlayer() const { return m_Player->findChild<QMediaPlayer*>(); }

    std::vector<std::string> Targets()
    {
        std::vector<std::string> targets;
        for (const HttpRequest& request : m_Server.Server().Requests())
            targets.push_back(request.target);
        return targets;
    }

    bool ShowsPicture() const { return m_Picture->isVisible() && !m_View->isVisible(); }
    bool ShowsVideo() const { return m_View->isVisible() && !m_Picture->isVisible(); }

    // The window's centre as the X server has it.
    QColor ScreenColour() const
    {
        const QImage screen = m_Window.screen()->grabWindow(m_Window.winId()).toImage();
        return screen.pixelColor(screen.rect().center());
    }

    bool WaitForScreenColour(const QColor& colour) const
    {
        return WaitUntil([&] { return Near(colour, ScreenColour()); }, 10000);
    }

    // The one-second clip of that colour plays on well past its end, and the
    // picture never comes back.
    void ExpectPlaysOnPastItsEnd(const QColor& clip)
    {
        int pictureShown = 0;
        const QObject watching;
        QObject::connect(MediaPlayer(), &QMediaPlayer::playbackStateChanged, &watching,
                         [&] { pictureShown += m_Picture->isVisible(); });
        RunFor(2500);
        EXPECT_EQ(0, pictureShown);
        EXPECT_TRUE(ShowsVideo());
        EXPECT_EQ(QMediaPlayer::PlayingState, MediaPlayer()->playbackState());
        EXPECT_TRUE(Near(clip, ScreenColour())) << Rgb(ScreenColour()).toStdString();
    }

    ScopedEnvironment m_Environment;
    std::mutex m_FilesMutex;
    std::map<std::string, HttpResponse> m_Files;
    LoopbackService m_Server;
    QWidget m_Window;
    QLabel* m_Picture = nullptr;
    QGraphicsView* m_View = nullptr;
    std::unique_ptr<VideoPlayer> m_Player;
};
}

TEST_F(VideoPlayerTest, ShowsThePictureThenTheLoopingClipFromOneRequest)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    Configure();
    QElapsedTimer sinceBuffered;
    bool viewShownBeforeBuffered = false;
    QObject::connect(MediaPlayer(), &QMediaPlayer::mediaStatusChanged, [&](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::BufferedMedia && !sinceBuffered.isValid())
        {
            viewShownBeforeBuffered = m_View->isVisible();
            sinceBuffered.start();
        }
    });

    PlayTwoWords(true);

    EXPECT_TRUE(ShowsPicture());
    EXPECT_TRUE(WaitForScreenColour(kPictureColour)) << Rgb(ScreenColour()).toStdString();
    ASSERT_TRUE(WaitUntil([&] { return ShowsVideo(); }));
    EXPECT_FALSE(viewShownBeforeBuffered);
    EXPECT_GE(sinceBuffered.elapsed(), 95) << "the video takes the picture's place 100 ms after buffering";
    EXPECT_TRUE(WaitForScreenColour(kGreenClip)) << Rgb(ScreenColour()).toStdString();

    // From what was downloaded.
    ExpectPlaysOnPastItsEnd(kGreenClip);
    EXPECT_EQ(std::vector<std::string>{kHdPath}, Targets());
    EXPECT_EQ(0, FailureEvents());
}

TEST_F(VideoPlayerTest, PlayingTheSameClipAgainGoesStraightToTheVideo)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    Configure();
    PlayTwoWords(true);
    ASSERT_TRUE(WaitUntil([&] { return ShowsVideo(); }));

    PlayTwoWords(true);

    EXPECT_TRUE(ShowsVideo());
    RunFor(300);
    EXPECT_TRUE(ShowsVideo());
    EXPECT_EQ(std::vector<std::string>{kHdPath}, Targets());
}

TEST_F(VideoPlayerTest, AnotherQualityIsAnotherClipThatStartsFromThePicture)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    Configure();
    PlayTwoWords(true);
    ASSERT_TRUE(WaitUntil([&] { return ShowsVideo(); }));

    PlayTwoWords(false);

    EXPECT_TRUE(ShowsPicture());
    ASSERT_TRUE(WaitUntil([&] { return ShowsVideo(); }));
    EXPECT_TRUE(WaitForScreenColour(kBlueClip)) << Rgb(ScreenColour()).toStdString();
    EXPECT_EQ((std::vector<std::string>{kHdPath, kSdPath}), Targets());
}

TEST_F(VideoPlayerTest, AnotherSourceCancelsThePendingSwitchToTheVideo)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    Offer({{kHdPath, Answer(Clip("green"))}});
    Configure();
    bool switched = false;
    QObject::connect(MediaPlayer(), &QMediaPlayer::mediaStatusChanged, [&](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::BufferedMedia && !switched)
        {
            switched = true;
            PlayTwoWords(false);
        }
    });

    PlayTwoWords(true);

    ASSERT_TRUE(WaitUntil([&] { return FailureEvents() == 1; }));
    RunFor(300);
    EXPECT_TRUE(switched);
    EXPECT_TRUE(ShowsPicture());
}

TEST_F(VideoPlayerTest, AClipThatFailedIsNotAskedForAgainNorIsTheLastOneResumed)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    Offer({{kHdPath, Answer(Clip("green"))}});
    Configure();
    PlayTwoWords(true);
    ASSERT_TRUE(WaitUntil([&] { return ShowsVideo(); }));
    // Past the end of the one-second clip: the loop plays from memory and could start again.
    RunFor(1500);
    PlayTwoWords(false);
    ASSERT_TRUE(WaitUntil([&] { return FailureEvents() == 1; }));

    PlayTwoWords(false);

    RunFor(500);
    // The player goes back to the picture as it takes the failure, which a loaded machine may delay.
    EXPECT_TRUE(WaitUntil([&] { return ShowsPicture(); }));
    EXPECT_NE(QMediaPlayer::PlayingState, MediaPlayer()->playbackState());
    EXPECT_EQ((std::vector<std::string>{kHdPath, kSdPath}), Targets());
    EXPECT_EQ(1, FailureEvents());
}

TEST_F(VideoPlayerTest, WithoutADownloadServerOnlyThePictureShows)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    PlayTwoWords(true);

    RunFor(500);
    EXPECT_TRUE(ShowsPicture());
    EXPECT_TRUE(Near(kPictureColour, m_Picture->pixmap().toImage().pixelColor(10, 10)));
    EXPECT_TRUE(Targets().empty());
    EXPECT_EQ(0, FailureEvents());
}

TEST_F(VideoPlayerTest, AKeptVideoPlaysFromItsFileAndLoopsWithoutAskingTheServer)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    Configure();
    Keep(QStringLiteral("video/hd/Two_Words.mp4"));

    PlayTwoWords(true);

    EXPECT_TRUE(ShowsPicture());
    EXPECT_TRUE(WaitForScreenColour(kPictureColour)) << Rgb(ScreenColour()).toStdString();
    ASSERT_TRUE(WaitUntil([&] { return ShowsVideo(); }));
    EXPECT_TRUE(WaitForScreenColour(kYellowClip)) << Rgb(ScreenColour()).toStdString();
    EXPECT_TRUE(MediaPlayer()->source().isLocalFile());

    ExpectPlaysOnPastItsEnd(kYellowClip);
    EXPECT_TRUE(Targets().empty());
    EXPECT_EQ(0, FailureEvents());
}

// A translated scene name names the server's video; the kept one goes by the
// catalogue's name.
TEST_F(VideoPlayerTest, AKeptVideoGoesByTheCatalogueNameInEveryLanguage)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    Configure();
    Keep(QStringLiteral("video/Two_Words.mp4"));
    PSProduct::SetLanguage(QStringLiteral("de"));
    const PSProductPtr product = std::make_shared<PSProduct>(
        QVariantHash{{"name", "Two Words"}, {"name_de", "Zwei Worte"}, {"image", "twowords"}});
    PSProduct::SetLanguage(QStringLiteral("en"));

    m_Player->Play(product, true);
    ASSERT_TRUE(WaitUntil([&] { return !Targets().empty(); }));
    EXPECT_EQ(std::vector<std::string>{"/video/hd/Zwei_Worte.mp4"}, Targets());

    m_Player->Play(product, false);
    ASSERT_TRUE(WaitUntil([&] { return ShowsVideo(); }));
    EXPECT_TRUE(WaitForScreenColour(kYellowClip)) << Rgb(ScreenColour()).toStdString();
    EXPECT_EQ(1u, Targets().size());
}

// The preview window plays the high quality, the information page the
// normal one, each from its own folder; no download server is needed.
TEST_F(VideoPlayerTest, AKeptVideoNeedsNoServerAndKeepsItsQuality)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    Keep(QStringLiteral("video/Two_Words.mp4"));

    PlayTwoWords(true);
    RunFor(500);
    EXPECT_TRUE(ShowsPicture());
    EXPECT_TRUE(MediaPlayer()->source().isEmpty());

    PlayTwoWords(false);
    ASSERT_TRUE(WaitUntil([&] { return ShowsVideo(); }));
    EXPECT_TRUE(WaitForScreenColour(kYellowClip)) << Rgb(ScreenColour()).toStdString();
    EXPECT_EQ(0, FailureEvents());
}

// A clip lies where each name would lead; none of them is played nor asked
// for, and the log says why there is no video.
TEST_F(VideoPlayerTest, ANameThatReachesOutOfTheVideoFolderPlaysNothing)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    Configure();
    Keep(QStringLiteral("Two_Words.mp4"));
    Keep(QStringLiteral("video/Two_Words.mp4"));
    const struct
    {
        const char* name;
        bool hd;
    } cases[] = {
        {"../Two Words", false},
        {"../Two Words", true},
        {"Any/../../Two Words", false},
        {"/Two Words", true},
    };
    for (const auto& item : cases)
    {
        SCOPED_TRACE(item.name);
        const MessageCapture log;

        m_Player->Play(Product(QString::fromUtf8(item.name)), item.hd);

        RunFor(500);
        EXPECT_TRUE(ShowsPicture());
        EXPECT_TRUE(MediaPlayer()->source().isEmpty());
        EXPECT_TRUE(Targets().empty());
        EXPECT_EQ(1, MessageCapture::Containing({QStringLiteral("VideoPlayer"), QString::fromUtf8(item.name)}).size())
            << MessageCapture::Messages().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(0, FailureEvents());
}

TEST_F(VideoPlayerTest, TheDisplayNameMakesThePath)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    Configure();
    const struct
    {
        const char* name;
        bool hd;
        std::string path;
    } cases[] = {
        {"Two Words", true, kHdPath},
        {"Two Words", false, kSdPath},
        {"Far  Isle Bay", false, "/video/Far__Isle_Bay.mp4"},
        {"100% Cosy?#", true, "/video/hd/100%25_Cosy%3F%23.mp4"},
        {"Übersee", false, "/video/%C3%9Cbersee.mp4"},
    };
    for (const auto& item : cases)
    {
        SCOPED_TRACE(item.name);
        const size_t before = Targets().size();
        m_Player->Play(Product(QString::fromUtf8(item.name)), item.hd);
        ASSERT_TRUE(WaitUntil([&] { return Targets().size() > before; }));
        EXPECT_EQ(item.path, Targets().back());
    }
}

// A clip that cannot be had leaves the picture and is reported once; one
// that never arrives is not given to the media player, which would take a
// second to stop waiting for it.
TEST_F(VideoPlayerTest, AFailedClipKeepsThePictureAndIsReportedOnce)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    const TestCertificates stranger(TestPaths::MakeTempDir("stranger-ca"));
    const struct
    {
        const char* what;
        std::function<void()> arrange;
        bool reachesThePlayer;
    } cases[] = {
        {"missing on the server", [&] { Offer({}); }, false},
        {"not a video", [&] { Offer({{kHdPath, Answer(std::string(40000, 'x'))}}); }, true},
        {"served with an untrusted certificate",
         [&] {
             QSettings().setValue(QStringLiteral("DownloadServerCaFile"), QString::fromStdString(stranger.CaFile()));
         },
         false},
    };
    for (const auto& item : cases)
    {
        SCOPED_TRACE(item.what);
        Configure();
        Offer({{kHdPath, Answer(Clip("green"))}});
        item.arrange();
        const int before = FailureEvents();

        PlayTwoWords(true);

        ASSERT_TRUE(WaitUntil([&] { return FailureEvents() > before; }));
        RunFor(1000);
        EXPECT_EQ(before + 1, FailureEvents());
        EXPECT_TRUE(ShowsPicture());
        EXPECT_TRUE(Near(kPictureColour, ScreenColour())) << Rgb(ScreenColour()).toStdString();
        EXPECT_EQ(item.reachesThePlayer, !MediaPlayer()->source().isEmpty());
        // The next case starts afresh.
        m_Player = std::make_unique<VideoPlayer>(m_Picture, m_View);
    }
}

TEST(VideoPlayerInterface, DeclaresItsSlotsInOrder)
{
    EXPECT_STREQ("VideoPlayer", VideoPlayer::staticMetaObject.className());
    const std::vector<std::string> methods = {
        "slot private void OnPlaybackStateChanged(QMediaPlayer::PlaybackState) [newState]",
        "slot private void OnMediaStatusChanged(QMediaPlayer::MediaStatus) [status]",
        "slot private void OnMediaPlayerError(QMediaPlayer::Error) [error]"};
    EXPECT_EQ(methods, OwnMethods(VideoPlayer::staticMetaObject));
}
