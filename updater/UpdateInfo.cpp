#include "UpdateInfo.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace
{
using Json = nlohmann::json;

// An integer as its low 32 bits, a floating-point number truncated toward
// zero, true 1 and false 0.
std::uint32_t ToUint32(const Json& value)
{
    switch (value.type())
    {
    case Json::value_t::boolean:
        return value.get<bool>() ? 1 : 0;
    case Json::value_t::number_integer:
        return static_cast<std::uint32_t>(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return static_cast<std::uint32_t>(value.get<std::uint64_t>());
    case Json::value_t::number_float:
    {
        const double number = std::trunc(value.get<double>());
        if (std::isnan(number))
            return 0;
        // Beyond the range of 64 bits the conversion would be undefined.
        const double limit = 9.2e18;
        return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::clamp(number, -limit, limit)));
    }
    default:
        throw Json::type_error::create(302, std::string("type must be number, but is ") + value.type_name(), &value);
    }
}

// A build number: true 1 and false 0, a number truncated toward zero. A
// number outside 32 bits is a malformed reply, not a build: cut to 32 bits it
// would pass for some newer build and start a download.
std::uint32_t ToBuild(const Json& value)
{
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (!value.is_number())
        throw Json::type_error::create(302, std::string("type must be number, but is ") + value.type_name(), &value);
    // Whole numbers of 64 bits stay on their side of the limits as doubles.
    const double number = value.is_number_unsigned() ? double(value.get<std::uint64_t>())
                          : value.is_number_integer() ? double(value.get<std::int64_t>())
                                                      : std::trunc(value.get<double>());
    if (!(number >= 0.0 && number <= double(UINT32_MAX)))
        throw std::out_of_range("\"build\" is no 32-bit build number: " + value.dump());
    return static_cast<std::uint32_t>(number);
}

// Reads a text as the C library's strtoul does with base 16 (leading white
// space, a sign, a "0x" prefix) into 32 bits.
std::uint32_t ParseHex32(const std::string& text)
{
    const char* at = text.c_str();
    while (std::isspace(static_cast<unsigned char>(*at)))
        ++at;
    const bool negative = *at == '-';
    if (*at == '-' || *at == '+')
        ++at;
    if (at[0] == '0' && (at[1] == 'x' || at[1] == 'X') && std::isxdigit(static_cast<unsigned char>(at[2])))
        at += 2;
    if (!std::isxdigit(static_cast<unsigned char>(*at)))
        throw std::invalid_argument("invalid stoul argument");
    std::uint64_t magnitude = 0;
    bool tooLarge = false;
    for (; std::isxdigit(static_cast<unsigned char>(*at)); ++at)
    {
        const char digit = static_cast<char>(std::tolower(static_cast<unsigned char>(*at)));
        magnitude = magnitude * 16 + static_cast<std::uint64_t>(digit <= '9' ? digit - '0' : digit - 'a' + 10);
        if (magnitude > std::numeric_limits<std::uint32_t>::max())
        {
            tooLarge = true;
            magnitude = std::numeric_limits<std::uint32_t>::max();
        }
    }
    if (tooLarge)
        throw std::out_of_range("stoul argument out of range");
    const std::uint32_t value = static_cast<std::uint32_t>(magnitude);
    return negative ? static_cast<std::uint32_t>(0u - value) : value;
}
}

void UpdateInfo::Clear()
{
    version.clear();
    build = 0;
    crc = 0;
    args.clear();
    force = false;
}

void UpdateInfo::Read(const std::string& text)
{
    const Json info = Json::parse(text);
    if (!info.is_object())
        return;
    const auto has = [&info](const char* key) { return info.contains(key); };
    if (has("version"))
        version = info.at("version").get<std::string>();
    if (has("url"))
        url = info.at("url").get<std::string>();
    if (has("build"))
        build = ToBuild(info.at("build"));
    if (has("crc"))
        crc = ParseHex32(info.at("crc").get<std::string>());
    if (has("args"))
        args = info.at("args").get<std::string>();
    if (has("force"))
        force = info.at("force").get<bool>();
    if (has("check_interval"))
        checkIntervalHours = std::clamp(static_cast<int>(static_cast<std::int32_t>(ToUint32(info.at("check_interval")))),
                                        kMinCheckIntervalHours, kMaxCheckIntervalHours);
}
