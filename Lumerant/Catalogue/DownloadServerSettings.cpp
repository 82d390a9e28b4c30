#include "DownloadServerSettings.h"

DownloadServerSettings::DownloadServerSettings()
    : ServiceSettings(Read(QStringLiteral("DownloadServer")))
{
}
