#include "Orbelline/Time/DaysToDate.h"

#include <cmath>

namespace Orbelline3D
{
void DaysToDate(int32_t year, double day, int32_t& month, int32_t& dayOfMonth, int32_t& hour, int32_t& minute,
                double& seconds)
{
    int32_t monthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year % 4 == 0)
        monthLengths[1] = 29;

    const double whole = std::floor(day);
    const int32_t days = static_cast<int32_t>(whole);
    month = 1;
    int32_t daysBefore = 0;
    while (days > daysBefore + monthLengths[month - 1] && month < 12)
    {
        daysBefore += monthLengths[month - 1];
        ++month;
    }
    dayOfMonth = days - daysBefore;

    double fraction = (day - whole) * 24.0;
    hour = static_cast<int32_t>(std::floor(fraction));
    fraction = (fraction - hour) * 60.0;
    minute = static_cast<int32_t>(std::floor(fraction));
    seconds = (fraction - minute) * 60.0;
}
}
