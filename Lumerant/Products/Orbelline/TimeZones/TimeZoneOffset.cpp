#include "Orbelline/TimeZones/TimeZoneOffset.h"

#include <EngineLog.h>
#include <util.h>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <chrono>
#include <memory>

namespace Orbelline3D
{
namespace
{
const char* const kOffsetSignature = "int __cdecl getTimezoneOffset(const class std::basic_string<char,struct "
                                     "std::char_traits<char>,class std::allocator<char> > &)";

// Whole seconds of the wall clock, as ICU's milliseconds.
UDate NowForIcu()
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        WallClockSeams::Now(TimeZoneWallClock()).time_since_epoch());
    return static_cast<UDate>(seconds.count()) * 1000.0;
}

int32_t OffsetSeconds(const icu::TimeZone& zone, const char* name)
{
    int32_t rawOffset = 0;
    int32_t dstOffset = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone.getOffset(NowForIcu(), false, rawOffset, dstOffset, status);
    if (status != U_ZERO_ERROR)
        LogEngineMessage(FormatString("%s: tz->getOffset error %i (%s)", kOffsetSignature, static_cast<int>(status),
                                      name));
    return (rawOffset + dstOffset) / 1000;
}
}

WallClockSeams::Source& TimeZoneWallClock()
{
    static WallClockSeams::Source& slot = []() -> WallClockSeams::Source& {
        static WallClockSeams::Source made;
        WallClockSeams::Register(&made);
        return made;
    }();
    return slot;
}

int getTimezoneOffset(const std::string& name)
{
    const std::unique_ptr<icu::TimeZone> zone(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(),
                                                                                    static_cast<int32_t>(name.size())))));
    // An unknown identifier gives ICU's "Etc/Unknown", whose offset is 0.
    return zone ? OffsetSeconds(*zone, name.c_str()) : 0;
}

int32_t OwnTimezoneOffset()
{
    // The default zone stays what the process first saw; the host's zone is read anew.
    const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
    return zone ? OffsetSeconds(*zone, "host") : 0;
}
}
