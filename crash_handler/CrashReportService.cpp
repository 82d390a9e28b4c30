#include "CrashReportService.h"

#include "CrashHandlerSettings.h"
#include "SettingsKey.h"

CrashReportService CrashReportService::FromSettings()
{
    const SettingsKey key;
    CrashReportService service;
    service.host = key.ReadString(CrashHandlerSettings::kCrashReportHost);
    const std::uint32_t port = key.ReadDword(CrashHandlerSettings::kCrashReportPort);
    if (port != 0)
        service.port = static_cast<long>(port);
    service.caFile = key.ReadString(CrashHandlerSettings::kCrashReportCaFile);
    service.apiKey = key.ReadString(CrashHandlerSettings::kCrashReportApiKey);
    if (service.apiKey.empty())
        service.apiKey = CrashHandlerSettings::kDefaultApiKey;
    return service;
}
