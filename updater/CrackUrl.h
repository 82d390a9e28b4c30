#pragma once

#include <string>

// The parts of an http or https URL that a download needs.
struct UrlParts
{
    std::string host;
    // The path with any query.
    std::string path;
    bool secure = false;
};

// Splits an http or https URL; false when the text is no such URL with a host.
bool CrackUrl(const std::string& url, UrlParts& parts);
