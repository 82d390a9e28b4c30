#pragma once

// Records everything the audio library plays: OpenAL Soft's wave back end
// writes the mixed output to a file in real time, silence included. The file
// is complete once the library has closed the device (BASS_Free).
//
// OpenAL Soft reads its configuration once per process, so the recording
// goes to one file per process, which every device the library opens starts
// afresh; each capture has a folder of its own for the test's sounds.
#include "ScopedEnvironment.h"
#include "SoundFiles.h"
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
