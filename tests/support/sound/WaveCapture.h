#pragma once

// Records everything the audio library plays: OpenAL Soft's wave back end
// writes the mixed output to a file in real time, silence included. The file
// is complete once the library has closed the device (BASS_Free).
//
// OpenAL Soft reads its configuration once per process, so the recording
// goes to one file per process, which every device the library opens starts
// afresh; each capture has a folder of its own for the test's sounds.
#include "ScopedEnvironment.h"
#include <SoundFiles.h>
#include "TestPaths.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

class WaveCapture
{
public:
    static constexpr int kRate = 44100;

    // Must exist before the library first talks to OpenAL in this process.
    WaveCapture() : m_folder(TestPaths::MakeTempDir("wave"))
    {
        m_environment.Set("ALSOFT_CONF", ProcessConfig());
        m_environment.Set("ALSOFT_DRIVERS", "wave");
        // What an earlier test of this process recorded is not this one's.
        std::remove(OutputPath().c_str());
    }

    const std::string& Folder() const { return m_folder; }
    static std::string OutputPath() { return ProcessFolder() + "/output.wav"; }
    std::vector<float> Samples() const { return SoundFiles::ReadMono(OutputPath()); }

    // The frames written so far (0 before the device has started the file).
    // The output thread writes as the clock says, but on a loaded machine it
    // falls behind and catches up later: what a test changes reaches the
    // recording where the output is, not where the wall clock is.
    static size_t RecordedFrames()
    {
        std::ifstream file(OutputPath(), std::ios::binary);
        char header[256] = {};
        file.read(header, sizeof(header));
        const size_t read = static_cast<size_t>(file.gcount());
        file.clear();
        file.seekg(0, std::ios::end);
        const auto size = static_cast<size_t>(std::max<std::streamoff>(0, file.tellg()));
        // "RIFF" size "WAVE", then chunks of a tag and a little-endian size.
        size_t blockAlign = 0;
        for (size_t chunk = 12; chunk + 8 <= read;)
        {
            const auto byte = [&header](size_t at) { return static_cast<size_t>(static_cast<unsigned char>(header[at])); };
            const std::string tag(header + chunk, 4);
            if (tag == "fmt " && chunk + 22 <= read)
                blockAlign = byte(chunk + 20) | byte(chunk + 21) << 8;
            if (tag == "data")
                return blockAlign && size > chunk + 8 ? (size - chunk - 8) / blockAlign : 0;
            chunk += 8 + (byte(chunk + 4) | byte(chunk + 5) << 8 | byte(chunk + 6) << 16 | byte(chunk + 7) << 24);
        }
        return 0;
    }

    // Lets the output play on until the recording has grown by that many
    // seconds (at most a minute); answers the frames recorded then.
    static size_t RecordFor(double seconds) { return RecordUntil(RecordedFrames() + static_cast<size_t>(seconds * kRate)); }

    // Lets the output play on until the recording holds that many frames (at
    // most a minute); answers the frames recorded then.
    static size_t RecordUntil(size_t until)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        size_t frames = 0;
        while ((frames = RecordedFrames()) < until && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return frames;
    }

private:
    static const std::string& ProcessFolder()
    {
        static const std::string folder = TestPaths::MakeTempDir("wave-output");
        return folder;
    }

    static const std::string& ProcessConfig()
    {
        static const std::string config = [] {
            const std::string path = ProcessFolder() + "/alsoft.conf";
            std::ofstream(path) << "[general]\ndrivers = wave\nhrtf = false\nfrequency = " << kRate
                                << "\nchannels = stereo\n[wave]\nfile = " << OutputPath() << "\n";
            return path;
        }();
        return config;
    }

    std::string m_folder;
    ScopedEnvironment m_environment;
};

// Lets the output play on for a while.
inline void PlayFor(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

namespace Signal
{
const size_t kWindow = WaveCapture::kRate / 100; // 10 ms
const double kLoud = 0.02;
const double kSilent = 0.002;

inline double Rms(const std::vector<float>& samples, size_t from, size_t to)
{
    to = std::min(to, samples.size());
    if (from >= to)
        return 0.0;
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// The strength of one frequency in a stretch of the samples (Goertzel), per sample.
inline double ToneStrength(const std::vector<float>& samples, size_t from, size_t to, double frequency)
{
    to = std::min(to, samples.size());
    const double coefficient = 2.0 * std::cos(2.0 * M_PI * frequency / WaveCapture::kRate);
    double previous = 0.0;
    double before = 0.0;
    for (size_t i = from; i < to; ++i)
    {
        const double current = samples[i] + coefficient * previous - before;
        before = previous;
        previous = current;
    }
    const double power = previous * previous + before * before - coefficient * previous * before;
    return std::sqrt(std::max(0.0, power)) / static_cast<double>(std::max<size_t>(1, to - std::min(from, to)));
}

// The strength of one frequency in each fifth of a second of the samples (windows
// overlapping by half, Hann-weighted so that a neighbouring tone does not leak
// in). A tone heard in several bursts adds up over a whole recording with the
// phase each burst happens to start at, and bursts that start out of phase
// cancel; a short window holds one burst whatever its phase.
inline std::vector<double> WindowedToneStrengths(const std::vector<float>& samples, double frequency)
{
    const size_t window = WaveCapture::kRate / 5;
    const double coefficient = 2.0 * std::cos(2.0 * M_PI * frequency / WaveCapture::kRate);
    std::vector<double> strengths;
    for (size_t from = 0; from + window <= samples.size(); from += window / 2)
    {
        double previous = 0.0;
        double before = 0.0;
        for (size_t i = 0; i < window; ++i)
        {
            const double weight = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / static_cast<double>(window));
            const double current = weight * samples[from + i] + coefficient * previous - before;
            before = previous;
            previous = current;
        }
        const double power = previous * previous + before * before - coefficient * previous * before;
        strengths.push_back(std::sqrt(std::max(0.0, power)) / (0.5 * static_cast<double>(window)));
    }
    return strengths;
}

// The strongest a frequency gets in any fifth of a second.
inline double PeakToneStrength(const std::vector<float>& samples, double frequency)
{
    const std::vector<double> strengths = WindowedToneStrengths(samples, frequency);
    return strengths.empty() ? 0.0 : *std::max_element(strengths.begin(), strengths.end());
}

// What a frequency typically gets in a fifth of a second (the median window): the
// floor a tone stands out from, which the clicks of sounds starting and stopping
// do not raise.
inline double TypicalToneStrength(const std::vector<float>& samples, double frequency)
{
    std::vector<double> strengths = WindowedToneStrengths(samples, frequency);
    if (strengths.empty())
        return 0.0;
    std::nth_element(strengths.begin(), strengths.begin() + strengths.size() / 2, strengths.end());
    return strengths[strengths.size() / 2];
}

// A run of loud 10 ms windows, as sample indices.
struct Segment
{
    size_t begin;
    size_t end;
    double Seconds() const { return static_cast<double>(end - begin) / WaveCapture::kRate; }
    size_t Middle() const { return (begin + end) / 2; }
};

// The loud runs of the recording; gaps shorter than minGap windows are bridged.
inline std::vector<Segment> LoudSegments(const std::vector<float>& samples, size_t minGapWindows = 3)
{
    std::vector<Segment> segments;
    size_t quietWindows = 0;
    for (size_t start = 0; start + kWindow <= samples.size(); start += kWindow)
    {
        if (Rms(samples, start, start + kWindow) < kLoud)
        {
            ++quietWindows;
            continue;
        }
        if (!segments.empty() && quietWindows < minGapWindows)
            segments.back().end = start + kWindow;
        else
            segments.push_back({start, start + kWindow});
        quietWindows = 0;
    }
    return segments;
}

// The tone's frequency from its zero crossings between two sample indices.
inline double ZeroCrossingFrequency(const std::vector<float>& samples, size_t from, size_t to)
{
    to = std::min(to, samples.size());
    size_t crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
    {
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f))
            ++crossings;
    }
    return crossings / 2.0 / (static_cast<double>(to - from) / WaveCapture::kRate);
}
}
