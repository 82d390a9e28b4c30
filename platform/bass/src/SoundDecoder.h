#pragma once

#include "ByteSource.h"
#include "SoundFormat.h"

#include <sndfile.h>

#include <memory>
#include <vector>

namespace bass
{
// Decodes an encoded sound (any format libsndfile reads) into 16-bit frames.
class SoundDecoder
{
public:
    // Null with error set (BASS_ERROR_FILEFORM for unknown or broken data,
    // BASS_ERROR_FORMAT for more than two channels).
    static std::unique_ptr<SoundDecoder> Open(std::unique_ptr<ByteSource> source, int& error);
    ~SoundDecoder();

    const SoundFormat& Format() const { return m_format; }
    // The length in frames, or -1 when the file does not tell.
    int64_t Frames() const { return m_frames; }

    // Frames decoded into out (room for frames x channels values); 0 at the end.
    size_t Read(int16_t* out, size_t frames);
    bool Seek(uint64_t frame);
    // Decodes everything from the current position.
    std::vector<int16_t> ReadAll();

private:
    SoundDecoder(std::unique_ptr<ByteSource> source);

    std::unique_ptr<ByteSource> m_source;
    SNDFILE* m_file = nullptr;
    SoundFormat m_format;
    int64_t m_frames = -1;
    std::vector<float> m_scratch;
};
}
