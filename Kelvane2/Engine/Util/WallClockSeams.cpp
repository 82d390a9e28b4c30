#include "WallClockSeams.h"

#include <mutex>
#include <vector>

namespace
{
struct Seams
{
    std::mutex mutex;
    std::vector<WallClockSeams::Source*> slots;
    WallClockSeams::Source source;
};

Seams& ProcessSeams()
{
    static Seams seams;
    return seams;
}
}

namespace WallClockSeams
{
void Register(Source* slot)
{
    Seams& seams = ProcessSeams();
    std::lock_guard<std::mutex> lock(seams.mutex);
    seams.slots.push_back(slot);
    *slot = seams.source;
}

void SetSource(const Source& source)
{
    Seams& seams = ProcessSeams();
    std::lock_guard<std::mutex> lock(seams.mutex);
    seams.source = source;
    for (Source* slot : seams.slots)
        *slot = source;
}

Source CurrentSource()
{
    Seams& seams = ProcessSeams();
    std::lock_guard<std::mutex> lock(seams.mutex);
    return seams.source;
}

TimePoint Now(const Source& slot)
{
    return slot ? slot() : std::chrono::system_clock::now();
}
}
