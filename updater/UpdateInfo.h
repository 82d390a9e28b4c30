#pragma once

#include <cstdint>
#include <string>

// What the update-information file of the release channel tells: a JSON
// object with "version", "url", "build", "crc", "args", "force" and
// "check_interval"; other keys are ignored.
struct UpdateInfo
{
    static constexpr int kDefaultCheckIntervalHours = 24;
    static constexpr int kMinCheckIntervalHours = 1;
    static constexpr int kMaxCheckIntervalHours = 720;

    std::string version;
    std::string url;
    std::uint32_t build = 0;
    std::uint32_t crc = 0;
    std::string args;
    bool force = false;
    int checkIntervalHours = kDefaultCheckIntervalHours;

    // Forgets what a check reads anew; the URL and the interval stay.
    void Clear();
    // Reads the keys present, in the order above. Throws at invalid JSON, at a
    // value of a wrong type, at a "build" outside 0 ... 4294967295 and at a
    // "crc" that is no 32-bit hexadecimal number; the keys read before keep
    // their new values.
    void Read(const std::string& text);
};
