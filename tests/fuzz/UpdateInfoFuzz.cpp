// The update-information reply of the release channel: read, or refused with
// the exception that the update check logs.
#include <UpdateInfo.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UpdateInfo info;
    try
    {
        info.Read(std::string(reinterpret_cast<const char*>(data), size));
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
