#pragma once

// Whether a recording holds a given sound file, and how loud: the file's
// samples slid along the recording (cross-correlation through the FFT), at
// the offset where they match best. A sound mixed with others, attenuated
// or panned still matches its own file; another sound of the same band does
// not, since noise and calls match only themselves.
#include "Spectrum.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

class SoundMatch
{
public:
    // correlation: 0 (absent) to 1 (the recording is nothing but the sound);
    // gain: the sound's amplitude in the recording relative to its file.
    double correlation = 0.0;
    double gain = 0.0;

    // The best match of the sound in recording[from, to). A looping sound may
    // sit at any point of its loop and wrap round; a one-shot sound may start
    // before the stretch or end inside it.
    static SoundMatch Find(const std::vector<float>& recording, size_t from, size_t to, const std::vector<float>& sound,
                           bool loops)
    {
        to = std::min(to, recording.size());
        SoundMatch best;
        if (from >= to || sound.empty())
            return best;
        const size_t n = to - from;
        std::vector<float> file = sound;
        if (loops)
        {
            while (file.size() < sound.size() + n)
                file.insert(file.end(), sound.begin(), sound.end());
        }
        size_t size = 1;
        while (size < n + file.size())
            size <<= 1;
        std::vector<std::complex<double>> r(size), f(size);
        double recordedEnergy = 0.0;
        for (size_t i = 0; i < n; ++i)
        {
            r[i] = recording[from + i];
            recordedEnergy += static_cast<double>(recording[from + i]) * recording[from + i];
        }
        for (size_t i = 0; i < file.size(); ++i)
            f[i] = file[i];
        Spectrum::Transform(r);
        Spectrum::Transform(f);
        for (size_t i = 0; i < size; ++i)
            f[i] *= std::conj(r[i]);
        Spectrum::Transform(f, true);
        // energy[i]: the file's energy before sample i, for the overlap at each offset.
        std::vector<double> energy(file.size() + 1, 0.0);
        for (size_t i = 0; i < file.size(); ++i)
            energy[i + 1] = energy[i] + static_cast<double>(file[i]) * file[i];
        // Offset k: recording sample i lines up with file sample i + k.
        const long first = loops ? 0 : -static_cast<long>(n) + 1;
        const long last = loops ? static_cast<long>(sound.size()) : static_cast<long>(file.size());
        for (long k = first; k < last; ++k)
        {
            const size_t begin = static_cast<size_t>(std::max(0L, k));
            const size_t end = static_cast<size_t>(std::min(static_cast<long>(file.size()), k + static_cast<long>(n)));
            const double overlap = end > begin ? energy[end] - energy[begin] : 0.0;
            // Half the stretch at least, so that a sliver of the sound does not decide.
            if (overlap <= 0.0 || (end - begin) * 2 < std::min(n, sound.size()))
                continue;
            const double product = f[k >= 0 ? static_cast<size_t>(k) : size - static_cast<size_t>(-k)].real() / size;
            const double correlation = product / std::sqrt(overlap * recordedEnergy);
            if (correlation > best.correlation)
            {
                best.correlation = correlation;
                best.gain = product / overlap;
            }
        }
        return best;
    }

    static SoundMatch Find(const std::vector<float>& recording, const std::vector<float>& sound, bool loops)
    {
        return Find(recording, 0, recording.size(), sound, loops);
    }

    // The match in each stretch of window frames, stretches overlapping by half.
    static std::vector<SoundMatch> PerWindow(const std::vector<float>& recording, const std::vector<float>& sound,
                                             bool loops, size_t window)
    {
        std::vector<SoundMatch> matches;
        for (size_t from = 0; from + window <= recording.size(); from += window / 2)
            matches.push_back(Find(recording, from, from + window, sound, loops));
        return matches;
    }
};
