#pragma once

// Writing tones (the sounds of scene kits and tests) and reading recorded
// output with libsndfile. Neither the kit writers nor the test programs link
// it: it is opened at run time (it is on every machine that has the audio
// library).
#include <sndfile.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace SoundFiles
{
class SndFile
{
public:
    static const SndFile& Get()
    {
        static const SndFile library;
        return library;
    }

    decltype(&sf_open) open = nullptr;
    decltype(&sf_close) close = nullptr;
    decltype(&sf_writef_float) writef = nullptr;
    decltype(&sf_readf_float) readf = nullptr;
    decltype(&sf_strerror) strerror = nullptr;

private:
    SndFile()
    {
        void* library = dlopen("libsndfile.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            throw std::runtime_error("libsndfile.so.1 cannot be loaded");
        Bind(library, open, "sf_open");
        Bind(library, close, "sf_close");
        Bind(library, writef, "sf_writef_float");
        Bind(library, readf, "sf_readf_float");
        Bind(library, strerror, "sf_strerror");
    }

    template <typename Pointer> static void Bind(void* library, Pointer& pointer, const char* name)
    {
        pointer = reinterpret_cast<Pointer>(dlsym(library, name));
        if (!pointer)
            throw std::runtime_error(std::string("libsndfile lacks ") + name);
    }
};

// A sine tone followed by silence, written in any format libsndfile writes
// (SF_FORMAT_OGG | SF_FORMAT_VORBIS for an ".ogg" file).
struct Tone
{
    int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    int rate = 44100;
    int channels = 1;
    double frequency = 440.0;
    double toneSeconds = 1.0;
    double silenceSeconds = 0.0;
    float amplitude = 0.5f;
};

inline void Write(const std::string& path, const Tone& tone)
{
    const SndFile& sf = SndFile::Get();
    SF_INFO info = {};
    info.samplerate = tone.rate;
    info.channels = tone.channels;
    info.format = tone.format;
    SNDFILE* file = sf.open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        throw std::runtime_error("cannot write " + path + ": " + sf.strerror(nullptr));
    const size_t toneFrames = static_cast<size_t>(tone.toneSeconds * tone.rate);
    const size_t frames = toneFrames + static_cast<size_t>(tone.silenceSeconds * tone.rate);
    std::vector<float> data(frames * static_cast<size_t>(tone.channels), 0.0f);
    for (size_t frame = 0; frame < toneFrames; ++frame)
    {
        const float value =
            tone.amplitude * static_cast<float>(std::sin(2.0 * M_PI * tone.frequency * frame / tone.rate));
        for (int channel = 0; channel < tone.channels; ++channel)
            data[frame * tone.channels + channel] = value;
    }
    sf.writef(file, data.data(), static_cast<sf_count_t>(frames));
    sf.close(file);
}

// The file's frames mixed to mono, and its rate.
inline std::vector<float> ReadMono(const std::string& path, int* rate = nullptr)
{
    const SndFile& sf = SndFile::Get();
    SF_INFO info = {};
    SNDFILE* file = sf.open(path.c_str(), SFM_READ, &info);
    if (!file)
        throw std::runtime_error("cannot read " + path + ": " + sf.strerror(nullptr));
    std::vector<float> interleaved(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t read = sf.readf(file, interleaved.data(), info.frames);
    sf.close(file);
    std::vector<float> mono(static_cast<size_t>(read));
    for (size_t frame = 0; frame < mono.size(); ++frame)
    {
        float sum = 0.0f;
        for (int channel = 0; channel < info.channels; ++channel)
            sum += interleaved[frame * info.channels + channel];
        mono[frame] = sum / info.channels;
    }
    if (rate)
        *rate = info.samplerate;
    return mono;
}

inline std::vector<char> ReadBytes(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::vector<char> bytes;
    char block[65536];
    for (size_t read; (read = std::fread(block, 1, sizeof(block), file)) > 0;)
        bytes.insert(bytes.end(), block, block + read);
    std::fclose(file);
    return bytes;
}
}
