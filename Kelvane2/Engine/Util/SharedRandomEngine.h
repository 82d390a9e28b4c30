#pragma once

#include <cstdint>
#include <mutex>
#include <random>

// A 32-bit Mersenne Twister that several threads may draw from: every draw
// and every reseed is one locked step. Usable with the standard distributions.
class SharedRandomEngine
{
public:
    using result_type = std::mt19937::result_type;

    SharedRandomEngine() = default;
    explicit SharedRandomEngine(result_type seed);

    static constexpr result_type min() { return std::mt19937::min(); }
    static constexpr result_type max() { return std::mt19937::max(); }

    result_type operator()();
    void seed(result_type value);

private:
    std::mutex m_Mutex;
    std::mt19937 m_Engine;
};
