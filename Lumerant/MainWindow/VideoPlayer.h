#pragma once

#include "PreviewVideo.h"

#include <QMediaPlayer>
#include <QNetworkAccessManager>
#include <QObject>
#include <QTimer>
#include <QUrl>

class QBuffer;
class QGraphicsView;
class QLabel;
class QNetworkRequest;
class VideoDownload;

// Shows a scene's still picture at once and puts its looping preview video
// in its place as soon as enough of the video has arrived. The video kept
// with the program ("video/" in its working folder) plays from its file;
// a video not kept comes over HTTPS from the download server
// ("DownloadServerHost"), and without one nothing is asked for and the
// picture stays. The download goes through the program's own verified TLS
// and is handed to the player as it arrives; the loop goes on from the
// downloaded clip. A scene whose name would reach out of the video folder
// gets no video (logged). GUI thread only. The program makes it through
// PreviewVideoLibrary, which holds it with Qt Multimedia.
class VideoPlayer : public QObject, public PreviewVideo
{
    Q_OBJECT
public:
    // Neither widget is owned; both must outlive the player.
    VideoPlayer(QLabel* picture, QGraphicsView* view);
    ~VideoPlayer() override;

    void Play(const PSProductPtr& product, bool hd) override;

private slots:
    void OnPlaybackStateChanged(QMediaPlayer::PlaybackState newState);
    void OnMediaStatusChanged(QMediaPlayer::MediaStatus status);
    void OnMediaPlayerError(QMediaPlayer::Error error);

private:
    void ShowPicture();
    void ShowVideo();
    void CreateVideoItem();
    // The picture, with the player stopped, until url plays.
    void NewSource(const QUrl& url);
    void StartDownload(const QUrl& url, const QNetworkRequest& request);
    // A kept video: the player reads and loops the file itself.
    void StartFile(const QUrl& url);
    // No video to play: the picture stays.
    void StopVideo();
    // Lets go of the devices of the last source; download (or none) is the new one.
    void ReplaceDevices(VideoDownload* download);
    // Whether the player has read the whole download on its first pass.
    bool IsStreamedPassOver() const;
    void OnVideoArriving();
    void LoopFromClip();
    void ReportFailure();

    QLabel* m_picture;
    QGraphicsView* m_view;
    QNetworkAccessManager m_network;
    QMediaPlayer m_player;
    // Shows the video 100 ms after the media is buffered, unless another
    // source starts or the playback stops first.
    QTimer m_switchTimer;
    // The preview video asked for last; the player's source once it arrives.
    QUrl m_source;
    // What the player reads: the download on its first pass, then the clip.
    VideoDownload* m_download = nullptr;
    QBuffer* m_clip = nullptr;
    // A failed source is reported once.
    bool m_failureReported = false;
};
