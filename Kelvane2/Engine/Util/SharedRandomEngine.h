#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <random>
#include <thread>

// A 32-bit Mersenne Twister that several threads may draw from: every draw
// and every reseed is one locked step, or runs under the lock of a
// SharedRandomHold of the drawing thread. Usable with the standard
// distributions.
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
    friend class SharedRandomHold;

    // Whether a hold of the calling thread has the lock.
    bool HeldHere() const { return m_Holder.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

    std::mutex m_Mutex;
    // The thread whose hold has the lock; no thread without a hold. Only that
    // thread can find its own id here, so the relaxed reads suffice.
    std::atomic<std::thread::id> m_Holder{};
    std::mt19937 m_Engine;
};
