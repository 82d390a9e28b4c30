#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QPointer>

class QNetworkReply;

// A preview video as it arrives, read once from front to back by the media
// player while the whole clip is kept, so that once the download is complete
// the loop can go on from memory: an arriving download cannot rewind. Only a
// successful answer reaches the reader; an error answer gives no data, and a
// transfer that fails ends the stream where it broke off. Either gives
// Failed() once. GUI thread.
class VideoDownload : public QIODevice
{
    Q_OBJECT
public:
    // Takes over the reply; it goes with the download or with its manager,
    // whichever goes first.
    VideoDownload(QNetworkReply* reply, QObject* parent);
    ~VideoDownload() override;

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    // Only when the download has ended, complete or not, and all of it has been read.
    bool atEnd() const override;

    bool IsComplete() const { return m_complete; }
    // The clip so far; the whole clip once complete.
    const QByteArray& Clip() const { return m_clip; }

signals:
    // The first bytes of the video are here.
    void Arriving();
    void Failed();

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    void OnReadyRead();
    void OnFinished();
    bool IsAnswerSuccessful() const;

    QPointer<QNetworkReply> m_reply;
    QByteArray m_clip;
    qint64 m_readPosition = 0;
    bool m_complete = false;
    // Complete or failed: nothing more is coming.
    bool m_ended = false;
};
