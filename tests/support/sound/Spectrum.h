#pragma once

// What a sound holds by frequency: the power spectrum averaged over the whole
// sound (Hann windows of 4096 samples, overlapping by half), and what can be
// read from it. A sine tone puts nearly all its power in its peak; noise,
// calls, chords and bells spread it.
#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>
#include <vector>

class Spectrum
{
public:
    static constexpr size_t kSize = 4096;

    Spectrum(const std::vector<float>& samples, int rate) : m_Rate(rate), m_Power(kSize / 2, 0.0)
    {
        std::vector<std::complex<double>> block(kSize);
        for (size_t from = 0; from + kSize <= std::max(samples.size(), kSize); from += kSize / 2)
        {
            for (size_t i = 0; i < kSize; ++i)
            {
                const double weight = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / kSize);
                block[i] = from + i < samples.size() ? weight * samples[from + i] : 0.0;
            }
            Transform(block);
            for (size_t bin = 1; bin < kSize / 2; ++bin) // the DC bin is no sound
                m_Power[bin] += std::norm(block[bin]);
        }
    }

    double Total() const { return std::accumulate(m_Power.begin(), m_Power.end(), 0.0); }

    // The share of all power in the strongest peak (its bin and three either side).
    double PeakShare() const
    {
        const double total = Total();
        if (total <= 0.0)
            return 0.0;
        const size_t peak = static_cast<size_t>(std::max_element(m_Power.begin(), m_Power.end()) - m_Power.begin());
        return Band(peak > 3 ? peak - 3 : 0, std::min(m_Power.size(), peak + 4)) / total;
    }

    // The share of all power between two frequencies.
    double ShareBetween(double lowHz, double highHz) const
    {
        const double total = Total();
        return total > 0.0 ? Band(BinOf(lowHz), BinOf(highHz) + 1) / total : 0.0;
    }

    // The frequency of the strongest bin.
    double PeakHz() const
    {
        return HzOf(static_cast<size_t>(std::max_element(m_Power.begin(), m_Power.end()) - m_Power.begin()));
    }

    // In-place radix-2 FFT (the size a power of two); inverse undoes it but for the factor of the size.
    static void Transform(std::vector<std::complex<double>>& data, bool inverse = false)
    {
        const size_t n = data.size();
        for (size_t i = 1, j = 0; i < n; ++i)
        {
            size_t bit = n >> 1;
            for (; j & bit; bit >>= 1)
                j ^= bit;
            j ^= bit;
            if (i < j)
                std::swap(data[i], data[j]);
        }
        for (size_t length = 2; length <= n; length <<= 1)
        {
            const std::complex<double> step =
                std::polar(1.0, (inverse ? 2.0 : -2.0) * M_PI / static_cast<double>(length));
            for (size_t start = 0; start < n; start += length)
            {
                std::complex<double> w = 1.0;
                for (size_t k = 0; k < length / 2; ++k, w *= step)
                {
                    const std::complex<double> even = data[start + k];
                    const std::complex<double> odd = w * data[start + k + length / 2];
                    data[start + k] = even + odd;
                    data[start + k + length / 2] = even - odd;
                }
            }
        }
    }

private:
    double HzOf(size_t bin) const { return static_cast<double>(bin) * m_Rate / kSize; }
    size_t BinOf(double hz) const
    {
        return std::min(m_Power.size() - 1, static_cast<size_t>(std::max(0.0, hz) * kSize / m_Rate));
    }
    double Band(size_t from, size_t to) const
    {
        return std::accumulate(m_Power.begin() + static_cast<long>(from), m_Power.begin() + static_cast<long>(to), 0.0);
    }

    int m_Rate;
    std::vector<double> m_Power;
};
