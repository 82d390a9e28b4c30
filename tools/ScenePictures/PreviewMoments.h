#pragma once

#include <istream>
#include <map>
#include <string>

// When a scene is pictured: the seconds after its load at which the picture
// is taken (and the preview video starts) and the time of day of its clock
// (minutes after midnight, UTC; negative: the maker's default day). A scene's
// cameras take turns on their own (seeded) cycle, so the moment also chooses
// the camera it is seen through.
struct PreviewMoment
{
    // Long enough for every scene's fade from black.
    static constexpr double kDefaultSeconds = 4.0;
    static constexpr double kLatestSeconds = 120.0;

    double seconds = kDefaultSeconds;
    int minuteOfDay = -1;
};

// The table of preview moments, one line per scene whose first view does
// not show it well:
//     <catalogue code> <seconds> [time=<HH:MM>]
// Blank lines are skipped, and what follows a "#" at the start of a word.
class PreviewMoments
{
public:
    // Reads a whole table; throws std::runtime_error naming the source and
    // the line of the first line it refuses.
    static PreviewMoments Read(std::istream& input, const std::string& source);

    // The scene's line, or the default moment when it has none.
    PreviewMoment For(int code) const;

private:
    std::map<int, PreviewMoment> m_Moments;
};
