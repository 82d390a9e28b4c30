// The physics parts' node names: any text reads as a part or as none, and
// its log line stays within its buffer.
#include <Walks/Wraithmoor/TPhysicObjectInfo.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Wraithmoor3D::TPhysicObjectInfo info;
    info.ReadName(std::string(reinterpret_cast<const char*>(data), size));
    if (info.physicIndex > 0)
        (void)info.LogLine();
    return 0;
}
