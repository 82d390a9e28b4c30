#pragma once

#include "Channel.h"
#include "SoundDecoder.h"

#include <deque>
#include <memory>
#include <vector>

namespace bass
{
// A sound decoded while it plays, through a short queue of OpenAL buffers
// that UpdatePlayback keeps filled.
class StreamChannel : public Channel
{
public:
    // Null when OpenAL has no source or buffers left.
    static std::unique_ptr<StreamChannel> Create(uint32_t handle, std::unique_ptr<SoundDecoder> decoder,
                                                 uint32_t flags);
    ~StreamChannel() override;

    bool IsSampleChannel() const override { return false; }
    void UpdatePlayback(bool outputPaused) override;
    int64_t Length() const override;

private:
    struct Chunk
    {
        ALuint buffer = 0;
        uint64_t startFrame = 0;
        std::vector<int16_t> pcm;
    };

    StreamChannel(uint32_t handle, std::unique_ptr<SoundDecoder> decoder, uint32_t flags);

    void PrepareStart(uint64_t frame) override;
    bool SeekStarted(uint64_t frame, bool outputPaused) override;
    uint64_t StartedPosition() override;
    void LoopChanged(bool loop) override;
    uint32_t MeasureLevel(uint64_t frame, uint64_t count) const override;

    // Takes every buffer off the source and moves the decoder to frame.
    bool Restart(uint64_t frame);
    void RecycleProcessed();
    void Refill();
    // Decoding stops after the last frame of a sound that does not loop.
    bool m_decoderEnded = false;

    std::unique_ptr<SoundDecoder> m_decoder;
    uint64_t m_nextFrame = 0;
    std::deque<Chunk> m_queued;
    std::vector<Chunk> m_spare;
};
}
