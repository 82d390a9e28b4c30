#pragma once

#include "AttributeSlide.h"
#include "SoundFormat.h"
#include "Sound3D.h"

#include "bass.h"

#include <AL/al.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace bass
{
// A sync procedure due to run, with what it is called with.
struct SyncCall
{
    HSYNC sync;
    uint32_t channel;
    uint32_t data;
    SYNCPROC* proc;
    void* user;
};

// One playing unit on an OpenAL source: play state, attributes and their
// slides, syncs and 3D settings. Streams and sample channels derive from it.
// Calls that fail set the thread's error code.
class Channel
{
public:
    virtual ~Channel();

    uint32_t Handle() const { return m_handle; }
    const SoundFormat& Format() const { return m_format; }
    bool Is3D() const { return m_is3D; }
    // Sample channels follow the global sample volume; streams do not.
    virtual bool IsSampleChannel() const = 0;

    // Playback. outputPaused: the whole output is paused; the channel keeps its
    // state and its source waits for OutputResumed.
    bool Play(bool restart, bool outputPaused);
    bool Pause();
    void OutputPaused();
    void OutputResumed();
    uint32_t Activity(bool outputPaused);
    // Notices the end of playback and keeps a stream's buffers filled.
    virtual void UpdatePlayback(bool outputPaused) = 0;

    // Positions and length in frames of the decoded form.
    uint64_t Position();
    bool SetPosition(uint64_t frame, bool outputPaused);
    // -1 when the length is not known.
    virtual int64_t Length() const = 0;
    // Peak levels of the data playing now: left in the low word, right in the high word.
    uint32_t Level(bool outputPaused);

    uint32_t Flags(uint32_t flags, uint32_t mask);

    bool GetAttribute(uint32_t attrib, float& value, Clock::time_point now);
    bool SetAttribute(uint32_t attrib, float value);
    bool SlideAttribute(uint32_t attrib, float value, uint32_t milliseconds, Clock::time_point now);
    // The factor the volume is multiplied with on output (the global sample volume).
    void SetGainScale(float scale);
    // Moves the slides on; the syncs of slides that ended are appended to fired.
    void AdvanceSlides(Clock::time_point now, std::vector<SyncCall>& fired);

    HSYNC AddSync(HSYNC sync, uint32_t type, SYNCPROC* proc, void* user);

    // 3D settings take effect on Apply3D; whoever changes them marks them.
    Sound3D& Settings3D() { return m_3d; }
    void Mark3DChanged() { m_3dChanged = true; }
    bool Has3DChanges() const { return m_3dChanged; }
    void Apply3D(float rolloff);

protected:
    Channel(uint32_t handle, const SoundFormat& format, uint32_t flags, bool is3D);
    // False when OpenAL gave no source.
    bool HasSource() const { return m_source != 0; }
    ALint SourceState() const;

    // Gets the stopped source ready to play from frame.
    virtual void PrepareStart(uint64_t frame) = 0;
    // Moves a playing or paused channel to frame; false when the data cannot be reached there.
    virtual bool SeekStarted(uint64_t frame, bool outputPaused) = 0;
    // The position of a playing or paused channel.
    virtual uint64_t StartedPosition() = 0;
    virtual void LoopChanged(bool loop) = 0;
    // Peak levels over frames [frame, frame + count) of the decoded data.
    virtual uint32_t MeasureLevel(uint64_t frame, uint64_t count) const = 0;

    enum class State
    {
        Stopped,
        Playing,
        Paused
    };

    bool Looping() const { return (m_flags & BASS_SAMPLE_LOOP) != 0; }
    void Ended();
    State GetState() const { return m_state; }

    ALuint m_source = 0;

private:
    struct Sync
    {
        HSYNC handle;
        bool oneTime;
        SYNCPROC* proc;
        void* user;
    };

    float* AttributeValue(uint32_t attrib);
    std::optional<AttributeSlide>* AttributeSlideOf(uint32_t attrib);
    void ApplyAttribute(uint32_t attrib, float value);

    uint32_t m_handle;
    SoundFormat m_format;
    uint32_t m_flags;
    bool m_is3D;
    State m_state = State::Stopped;
    bool m_ended = false;
    uint64_t m_stoppedPosition = 0;
    float m_volume = 1.0f;
    float m_frequency = 0.0f;
    float m_gainScale = 1.0f;
    std::optional<AttributeSlide> m_volumeSlide;
    std::optional<AttributeSlide> m_frequencySlide;
    std::vector<Sync> m_syncs;
    Sound3D m_3d;
    bool m_3dChanged = true;
};
}
