#pragma once

#include "ServiceSettings.h"

// The maker's download server: "DownloadServerHost", "DownloadServerPort" and
// "DownloadServerCaFile". It offers the hosted scene content and the
// popularity data; without a host neither is asked for.
struct DownloadServerSettings : ServiceSettings
{
    DownloadServerSettings();
};
