#include "VideoDownload.h"

#include <QNetworkReply>

#include <cstring>

VideoDownload::VideoDownload(QNetworkReply* reply, QObject* parent)
    : QIODevice(parent)
    , m_reply(reply)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    connect(m_reply, &QNetworkReply::readyRead, this, &VideoDownload::OnReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &VideoDownload::OnFinished);
}

VideoDownload::~VideoDownload()
{
    delete m_reply;
}

qint64 VideoDownload::bytesAvailable() const
{
    return m_clip.size() - m_readPosition;
}

bool VideoDownload::atEnd() const
{
    return m_ended && bytesAvailable() == 0;
}

qint64 VideoDownload::readData(char* data, qint64 maxSize)
{
    const qint64 size = qMin(maxSize, bytesAvailable());
    std::memcpy(data, m_clip.constData() + m_readPosition, size);
    m_readPosition += size;
    return size;
}

qint64 VideoDownload::writeData(const char*, qint64)
{
    return -1;
}

void VideoDownload::OnReadyRead()
{
    // The body of an error answer is no video.
    if (!IsAnswerSuccessful())
        return;
    const QByteArray arrived = m_reply->readAll();
    if (arrived.isEmpty())
        return;
    const bool first = m_clip.isEmpty();
    m_clip += arrived;
    if (first)
        emit Arriving();
    emit readyRead();
}

void VideoDownload::OnFinished()
{
    m_complete = m_reply->error() == QNetworkReply::NoError && IsAnswerSuccessful();
    // A reader learns that no more is coming; after a failure the stream
    // ends where it broke off.
    m_ended = true;
    emit readyRead();
    emit readChannelFinished();
    if (!m_complete)
        emit Failed();
}

bool VideoDownload::IsAnswerSuccessful() const
{
    return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() / 100 == 2;
}
