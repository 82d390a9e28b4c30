#pragma once

#include <string>

// Where crash dumps are uploaded to, from the settings.
struct CrashReportService
{
    std::string host; // empty: no uploads
    long port = 443;
    std::string caFile;
    std::string apiKey;

    static CrashReportService FromSettings();
};
