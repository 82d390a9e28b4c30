#include "VideoPlayer.h"

#include "AnalyticsEvents.h"
#include "AnalyticsSession.h"
#include "DownloadServerSettings.h"
#include "VideoDownload.h"

#include <QBrush>
#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsVideoItem>
#include <QGraphicsView>
#include <QLabel>
#include <QNetworkReply>
#include <QUrl>

namespace
{
const int kSwitchToVideoDelay = 100;

// "%1%2.mp4": %1 "hd/" for the high quality, %2 the display name with every
// space made "_". Empty for a name that would reach into another folder: the
// name comes from the catalogue.
QString PreviewVideoFile(QString name, bool hd)
{
    if (name.contains(QLatin1Char('/')) || name.contains(QChar(0)))
        return QString();
    return QStringLiteral("%1%2.mp4").arg(hd ? QStringLiteral("hd/") : QString(),
                                          name.replace(QLatin1Char(' '), QLatin1Char('_')));
}

// The preview video kept with the program, in "video/" of its working folder
// (the program folder, or the installation's content folder); empty when it
// has none.
QUrl KeptVideoUrl(const QString& file)
{
    const QFileInfo kept(QDir::current().absoluteFilePath(QStringLiteral("video/") + file));
    return kept.isFile() ? QUrl::fromLocalFile(kept.absoluteFilePath()) : QUrl();
}

// The download server's "/video/" + file; what a URL cannot hold is percent-encoded.
QUrl DownloadUrl(const ServiceSettings& server, const QString& file)
{
    QUrl url = server.MakeUrl(QString());
    url.setPath(QStringLiteral("/video/") + file, QUrl::TolerantMode);
    return url;
}
}

VideoPlayer::VideoPlayer(QLabel* picture, QGraphicsView* view)
    : m_picture(picture)
    , m_view(view)
    , m_player(this)
{
    m_switchTimer.setSingleShot(true);
    m_switchTimer.setInterval(kSwitchToVideoDelay);
    connect(&m_switchTimer, &QTimer::timeout, this, &VideoPlayer::ShowVideo);
    connect(&m_player, &QMediaPlayer::playbackStateChanged, this, &VideoPlayer::OnPlaybackStateChanged);
    connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, &VideoPlayer::OnMediaStatusChanged);
    connect(&m_player, &QMediaPlayer::errorOccurred, this, &VideoPlayer::OnMediaPlayerError);
}

VideoPlayer::~VideoPlayer()
{
    ShowPicture();
    m_switchTimer.stop();
    m_player.stop();
    m_player.setVideoOutput(nullptr);
    ReplaceDevices(nullptr);
}

void VideoPlayer::Play(const PSProductPtr& product, bool hd)
{
    ShowPicture();
    m_picture->setPixmap(product->GetImage());
    if (!m_player.videoOutput())
        CreateVideoItem();

    // The server names the video by the name the user reads; the program's
    // own videos go by the catalogue's name, whatever the language.
    const QString file = PreviewVideoFile(product->GetName(), hd);
    const QString keptFile = PreviewVideoFile(product->GetCatalogueName(), hd);
    if (file.isEmpty() || keptFile.isEmpty())
    {
        qDebug() << "VideoPlayer" << ":" << "No preview video for the name"
                 << (file.isEmpty() ? product->GetName() : product->GetCatalogueName());
        StopVideo();
        return;
    }
    const QUrl kept = KeptVideoUrl(keptFile);
    const DownloadServerSettings server;
    if (kept.isEmpty() && !server.IsConfigured())
    {
        StopVideo();
        return;
    }
    const QUrl url = kept.isEmpty() ? DownloadUrl(server, file) : kept;
    if (url != m_source)
    {
        if (kept.isEmpty())
        {
            QNetworkRequest request(url);
            server.Trust(request);
            StartDownload(url, request);
        }
        else
        {
            StartFile(url);
        }
    }
    else if (m_player.playbackState() == QMediaPlayer::PlayingState)
    {
        ShowVideo();
    }
    else if (m_player.source() == url)
    {
        m_player.play();
    }
}

void VideoPlayer::OnPlaybackStateChanged(QMediaPlayer::PlaybackState newState)
{
    // The end of the first pass over the download is no stop: the loop goes
    // on from the clip at once.
    if (newState == QMediaPlayer::PlayingState || IsStreamedPassOver())
        return;
    m_switchTimer.stop();
    ShowPicture();
}

void VideoPlayer::OnMediaStatusChanged(QMediaPlayer::MediaStatus status)
{
    if (status == QMediaPlayer::BufferedMedia)
        m_switchTimer.start();
    else if (status == QMediaPlayer::EndOfMedia && IsStreamedPassOver())
        LoopFromClip();
}

void VideoPlayer::OnMediaPlayerError(QMediaPlayer::Error error)
{
    if (error != QMediaPlayer::NoError)
        ReportFailure();
}

void VideoPlayer::ShowPicture()
{
    m_picture->show();
    m_view->hide();
}

void VideoPlayer::ShowVideo()
{
    m_view->show();
    m_picture->hide();
}

void VideoPlayer::CreateVideoItem()
{
    // The scene goes with the view; the item is sized once, to the view as it is now.
    auto* scene = new QGraphicsScene(m_view);
    auto* item = new QGraphicsVideoItem;
    scene->addItem(item);
    item->setAspectRatioMode(Qt::IgnoreAspectRatio);
    item->setSize(m_view->rect().size());
    scene->setBackgroundBrush(QBrush(Qt::black));
    m_view->setScene(scene);
    m_player.setVideoOutput(item);
}

void VideoPlayer::NewSource(const QUrl& url)
{
    ShowPicture();
    m_switchTimer.stop();
    m_player.stop();
    m_source = url;
    m_failureReported = false;
}

void VideoPlayer::StartDownload(const QUrl& url, const QNetworkRequest& request)
{
    NewSource(url);
    auto* download = new VideoDownload(m_network.get(request), this);
    connect(download, &VideoDownload::Failed, this, &VideoPlayer::ReportFailure);
    connect(download, &VideoDownload::Arriving, this, &VideoPlayer::OnVideoArriving);
    ReplaceDevices(download);
}

void VideoPlayer::StartFile(const QUrl& url)
{
    NewSource(url);
    ReplaceDevices(nullptr);
    m_player.setLoops(QMediaPlayer::Infinite);
    m_player.setSource(url);
    m_player.play();
}

void VideoPlayer::OnVideoArriving()
{
    // The player gets the video only once it arrives: a player left waiting
    // for a video that never comes takes a second to stop, and the window
    // stands still meanwhile. It reads the download as it arrives, with the
    // URL as its source.
    m_player.setLoops(QMediaPlayer::Infinite);
    m_player.setSourceDevice(m_download, m_source);
    m_player.play();
}

void VideoPlayer::StopVideo()
{
    m_switchTimer.stop();
    m_player.stop();
    m_player.setSource(QUrl());
    m_source.clear();
    ReplaceDevices(nullptr);
}

void VideoPlayer::ReplaceDevices(VideoDownload* download)
{
    // The devices the player let go of; a download still running ends with
    // them and has nothing more to say.
    if (m_download)
    {
        m_download->disconnect(this);
        m_download->deleteLater();
    }
    if (m_clip)
        m_clip->deleteLater();
    m_download = download;
    m_clip = nullptr;
}

bool VideoPlayer::IsStreamedPassOver() const
{
    return m_download && !m_clip && m_download->IsComplete() && m_download->atEnd();
}

void VideoPlayer::LoopFromClip()
{
    m_clip = new QBuffer(this);
    m_clip->setData(m_download->Clip());
    m_clip->open(QIODevice::ReadOnly);
    m_player.setSourceDevice(m_clip, m_player.source());
    m_player.play();
}

void VideoPlayer::ReportFailure()
{
    // The media back end may say more than once that a source failed.
    if (m_failureReported)
        return;
    m_failureReported = true;
    AnalyticsSession::Instance();
    SendAnalyticsEvent(AnalyticsEvents::VideoPlayingFailed, std::string());
}
