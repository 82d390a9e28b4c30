#include "Orbelline/ObjectsDB/WideText.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <stdexcept>

namespace Orbelline3D
{
std::wstring Utf8ToWide(const std::string& text)
{
    static_assert(sizeof(wchar_t) == sizeof(UChar32), "wide characters hold whole code points here");
    if (text.empty())
        return std::wstring();
    std::u16string units(text.size(), u'\0');
    int32_t unitCount = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(reinterpret_cast<UChar*>(units.data()), static_cast<int32_t>(units.size()), &unitCount,
                  text.data(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status))
        throw std::range_error("bad conversion");
    std::wstring wide(static_cast<size_t>(unitCount), L'\0');
    int32_t length = 0;
    status = U_ZERO_ERROR;
    u_strToUTF32(reinterpret_cast<UChar32*>(wide.data()), static_cast<int32_t>(wide.size()), &length,
                 reinterpret_cast<const UChar*>(units.data()), unitCount, &status);
    if (U_FAILURE(status))
        throw std::range_error("bad conversion");
    wide.resize(static_cast<size_t>(length));
    return wide;
}

std::wstring ToUpperWide(const std::wstring& text)
{
    std::wstring upper(text);
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(u_toupper(static_cast<UChar32>(c)));
    return upper;
}
}
