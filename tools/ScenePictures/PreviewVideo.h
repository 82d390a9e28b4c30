#pragma once

#include <QProcess>

#include <cstdint>
#include <string>
#include <vector>

// The two preview videos of a scene, H.264 in MP4 with the index first
// ("faststart"), 25 frames a second: one at the frames' own size (high
// definition) and one at 760 x 428, encoded by GStreamer's x264 encoder in a
// "gst-launch-1.0" fed with the raw frames. The bit rates keep the pair of
// a 4 s preview near 330 KB.
class PreviewVideo
{
public:
    static constexpr int kFramesPerSecond = 25;
    static constexpr int kWidth = 760;
    static constexpr int kHeight = 428;

    // Starts the encoder for frames of the size; false (with the reason in
    // Error) when it cannot be started.
    bool Start(unsigned int width, unsigned int height, const std::string& file, const std::string& hdFile);
    // One frame: red, green, blue, alpha bytes, rows from the top, of the
    // size given to Start. False when the encoder no longer takes frames.
    bool Add(const std::vector<uint8_t>& pixels);
    // Ends the videos; false when the encoder failed.
    bool Finish();
    const std::string& Error() const { return m_Error; }

private:
    bool Fail(const std::string& reason);

    QProcess m_Encoder;
    size_t m_FrameBytes = 0;
    std::string m_Error;
};
