#include "PreviewVideo.h"

#include <QStringList>

namespace
{
// Kilobits a second of the video of each size.
constexpr int kBitRate = 180;
constexpr int kHdBitRate = 460;
constexpr int kTimeoutMs = 120000;

// The branch of the pipeline that encodes one size into one file.
QStringList Encoder(int bitRate, const std::string& file)
{
    return {QStringLiteral("x264enc"), QStringLiteral("bitrate=%1").arg(bitRate), QStringLiteral("speed-preset=slow"),
            QStringLiteral("key-int-max=%1").arg(PreviewVideo::kFramesPerSecond * 2), QStringLiteral("!"),
            QStringLiteral("video/x-h264,profile=main"), QStringLiteral("!"), QStringLiteral("mp4mux"),
            QStringLiteral("faststart=true"), QStringLiteral("!"), QStringLiteral("filesink"),
            QStringLiteral("location=") + QString::fromStdString(file)};
}
}

bool PreviewVideo::Start(unsigned int width, unsigned int height, const std::string& file, const std::string& hdFile)
{
    m_FrameBytes = static_cast<size_t>(width) * height * 4;
    QStringList arguments = {QStringLiteral("-q"), QStringLiteral("fdsrc"), QStringLiteral("fd=0"),
                             QStringLiteral("blocksize=%1").arg(m_FrameBytes), QStringLiteral("!"),
                             QStringLiteral("rawvideoparse"), QStringLiteral("format=rgba"),
                             QStringLiteral("width=%1").arg(width), QStringLiteral("height=%1").arg(height),
                             QStringLiteral("framerate=%1/1").arg(kFramesPerSecond), QStringLiteral("!"),
                             QStringLiteral("videoconvert"), QStringLiteral("!"), QStringLiteral("video/x-raw,format=I420"),
                             QStringLiteral("!"), QStringLiteral("tee"), QStringLiteral("name=frames"),
                             QStringLiteral("frames."), QStringLiteral("!"), QStringLiteral("queue"), QStringLiteral("!")};
    arguments += Encoder(kHdBitRate, hdFile);
    arguments += {QStringLiteral("frames."), QStringLiteral("!"), QStringLiteral("queue"), QStringLiteral("!"),
                  QStringLiteral("videoscale"), QStringLiteral("!"),
                  QStringLiteral("video/x-raw,width=%1,height=%2").arg(kWidth).arg(kHeight), QStringLiteral("!")};
    arguments += Encoder(kBitRate, file);
    m_Encoder.setProcessChannelMode(QProcess::ForwardedChannels);
    m_Encoder.start(QStringLiteral("gst-launch-1.0"), arguments);
    return m_Encoder.waitForStarted() || Fail("cannot start gst-launch-1.0");
}

bool PreviewVideo::Add(const std::vector<uint8_t>& pixels)
{
    if (pixels.size() != m_FrameBytes)
        return Fail("a frame of " + std::to_string(pixels.size()) + " bytes instead of " + std::to_string(m_FrameBytes));
    const char* data = reinterpret_cast<const char*>(pixels.data());
    if (m_Encoder.write(data, static_cast<qint64>(pixels.size())) != static_cast<qint64>(pixels.size()))
        return Fail("the encoder takes no more frames");
    while (m_Encoder.bytesToWrite() > 0)
    {
        if (!m_Encoder.waitForBytesWritten(kTimeoutMs))
            return Fail("the encoder takes no more frames");
    }
    return true;
}

bool PreviewVideo::Finish()
{
    m_Encoder.closeWriteChannel();
    if (!m_Encoder.waitForFinished(kTimeoutMs))
    {
        m_Encoder.kill();
        m_Encoder.waitForFinished();
        return Fail("the encoder did not finish");
    }
    if (m_Encoder.exitStatus() != QProcess::NormalExit || m_Encoder.exitCode() != 0)
        return Fail("the encoder failed with exit code " + std::to_string(m_Encoder.exitCode()));
    return true;
}

bool PreviewVideo::Fail(const std::string& reason)
{
    if (m_Error.empty())
        m_Error = reason;
    return false;
}
