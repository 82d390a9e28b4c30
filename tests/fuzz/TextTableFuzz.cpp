// Text resources read as lines and as tables split at runs of blanks.
#include "FuzzFolder.h"

#include <util.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFolder::WithResourceFile("Table.txt").Write("Table.txt", data, size);
    LoadTableFromFile("Table.txt", "[\t ]+", 4);
    return 0;
}
