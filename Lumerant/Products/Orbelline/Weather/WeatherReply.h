#pragma once

#include <atomic>
#include <cstddef>

namespace Orbelline3D
{
// The one record the weather layer and its request worker share. Between
// the start of a request and its final status the worker owns text and size;
// it writes them first and the status last (release), and the layer reads
// them only after it has seen a status other than kInFlight (acquire).
struct WeatherReply
{
    enum Status : int
    {
        kFailed = 0,
        kReceived = 1,
        kInFlight = 2,
    };

    WeatherReply() = default;
    ~WeatherReply();
    WeatherReply(const WeatherReply&) = delete;
    WeatherReply& operator=(const WeatherReply&) = delete;

    // Worker side: keeps a copy of the body, NUL-terminated, then publishes
    // kReceived; kFailed when no memory is left for it.
    void Store(const char* body, size_t length);
    // Worker side: publishes kFailed; text and size stay as they are.
    void Fail();
    // Layer side: an empty text and kInFlight, before a request starts.
    void Reset();

    // From malloc, NUL-terminated after a successful fetch.
    char* text = nullptr;
    // The text's length plus one.
    size_t size = 0;
    std::atomic<int> status{kFailed};
};
}
