// The sky atlas's binary star files, as the sky's kit writers read them:
// any bytes are read whole or refused, and what is read stays inside them.
#include <StarDataFile.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try
    {
        if (StarDataFile::Read(data, size).size() > size / 7)
            std::abort();
    }
    catch (const std::runtime_error&)
    {
    }
    return 0;
}
