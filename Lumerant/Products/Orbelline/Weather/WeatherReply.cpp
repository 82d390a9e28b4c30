#include "Orbelline/Weather/WeatherReply.h"

#include <cstdlib>
#include <cstring>

namespace Orbelline3D
{
WeatherReply::~WeatherReply()
{
    std::free(text);
}

void WeatherReply::Store(const char* body, size_t length)
{
    std::free(text);
    size = length + 1;
    text = static_cast<char*>(std::malloc(size));
    if (text == nullptr)
    {
        size = 0;
        Fail();
        return;
    }
    if (length > 0)
        std::memcpy(text, body, length);
    text[length] = '\0';
    status.store(kReceived, std::memory_order_release);
}

void WeatherReply::Fail()
{
    status.store(kFailed, std::memory_order_release);
}

void WeatherReply::Reset()
{
    std::free(text);
    text = static_cast<char*>(std::malloc(1));
    if (text != nullptr)
        text[0] = '\0';
    size = 0;
    status.store(kInFlight, std::memory_order_release);
}
}
