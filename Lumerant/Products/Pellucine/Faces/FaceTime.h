#pragma once

#include <ctime>

namespace Pellucine3D
{
// The time a face shows. In twelve-hour mode the hour runs 1..12: 0 is
// 12 am, 12 is 12 pm, 13 is 1 pm; in 24-hour mode it stays 0..23 and isAM
// is false.
struct FaceTime
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool isAM = false;
};

inline FaceTime ReadFaceTime(const std::tm& local, bool twelveHour)
{
    FaceTime time{local.tm_hour, local.tm_min, local.tm_sec, false};
    if (twelveHour)
    {
        if (time.hour > 12)
            time.hour -= 12;
        else if (time.hour < 12)
            time.isAM = true;
        if (time.hour == 0)
            time.hour = 12;
    }
    return time;
}
}
