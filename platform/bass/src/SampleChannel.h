#pragma once

#include "Channel.h"
#include "Sample.h"

#include <memory>

namespace bass
{
// One playing of a sample: an OpenAL source on the sample's buffer.
class SampleChannel : public Channel
{
public:
    // Null when OpenAL has no source left.
    static std::unique_ptr<SampleChannel> Create(uint32_t handle, Sample& sample);

    uint32_t SampleHandle() const { return m_sample.Handle(); }
    bool IsSampleChannel() const override { return true; }
    void UpdatePlayback(bool outputPaused) override;
    int64_t Length() const override;

private:
    SampleChannel(uint32_t handle, Sample& sample);

    void PrepareStart(uint64_t frame) override;
    bool SeekStarted(uint64_t frame, bool outputPaused) override;
    uint64_t StartedPosition() override;
    void LoopChanged(bool loop) override;
    uint32_t MeasureLevel(uint64_t frame, uint64_t count) const override;

    const Sample& m_sample;
    // Where a source that waits for the output to resume will start.
    uint64_t m_startFrame = 0;
};
}
