// Tuning-values files: read whole and line by line through name patterns,
// then written back; a bad line is logged and skipped, never more.
#include "FuzzFolder.h"

#include <TuningBranch.h>
#include <TuningControl.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::FILE* const sink = std::fopen("/dev/null", "w");
    FuzzFolder::WithResourceFile("Values.txt").Write("Values.txt", data, size);
    TuningControl tuning;
    tuning.Load("Values.txt");
    tuning.LoadMatching("Values.txt", {"#?Fog\\..*", "Sky\\.[A-Z][a-z]*"});
    tuning.GetRoot().SaveValues(sink, "");
    tuning.GetRoot().SaveExpanded(sink, "");
    return 0;
}
