// The sky's constellation file, as the sky reads it against a catalogue of
// 300 stars: any bytes are read whole or refused; what is read holds only
// star indices inside the catalogue.
#include <Orbelline/StarrySky/ConstellationFile.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const size_t starCount = 300;
    try
    {
        for (const Orbelline3D::ConstellationRecord& record : Orbelline3D::ReadConstellationFile(data, size, starCount))
            for (const auto* set : {&record.linesA, &record.linesB})
                for (const std::vector<uint32_t>& strip : *set)
                    for (const uint32_t index : strip)
                        if (index >= starCount)
                            std::abort();
    }
    catch (const std::runtime_error&)
    {
    }
    return 0;
}
