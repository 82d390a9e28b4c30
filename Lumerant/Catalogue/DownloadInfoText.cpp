#include "DownloadInfoText.h"

#include <QCoreApplication>

namespace
{
const char* const kContext = "Lumerant";
const std::int64_t kTicksPerSecond = 10000000;
const std::int64_t kEstimateAfter = 5 * kTicksPerSecond;
const std::int64_t kBytesPerMegabyte = 1000000;

QString Tr(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

QString Count(std::uint64_t count, const char* one, const char* many)
{
    return (count == 1 ? Tr(one) : Tr(many)).arg(count);
}

QString Hours(std::uint64_t count)
{
    return Count(count, QT_TRANSLATE_NOOP("Lumerant", "%1 hour"), QT_TRANSLATE_NOOP("Lumerant", "%1 hours"));
}

QString Minutes(std::uint64_t count)
{
    return Count(count, QT_TRANSLATE_NOOP("Lumerant", "%1 minute"), QT_TRANSLATE_NOOP("Lumerant", "%1 minutes"));
}

QString Seconds(std::uint64_t count)
{
    return Count(count, QT_TRANSLATE_NOOP("Lumerant", "%1 second"), QT_TRANSLATE_NOOP("Lumerant", "%1 seconds"));
}
}

QString FormatRemainingTime(std::uint64_t seconds)
{
    if (seconds > 3600)
        return Hours(seconds / 3600) + QLatin1Char(' ') + Minutes(seconds % 3600 / 60);
    return Minutes(seconds / 60) + QLatin1Char(' ') + Seconds(seconds % 60);
}

QString FormatDownloadInfo(std::int64_t received, std::int64_t total, std::int64_t elapsed)
{
    QString time;
    if (elapsed < kEstimateAfter || received <= 0)
        time = Tr(QT_TRANSLATE_NOOP("Lumerant", "Calculating..."));
    else
    {
        const double remaining = static_cast<double>(total - received) * static_cast<double>(elapsed) * 0.0000001
            / static_cast<double>(received);
        const auto seconds = remaining > 0 ? static_cast<std::uint64_t>(remaining) : 0;
        time = seconds < 60 ? Tr(QT_TRANSLATE_NOOP("Lumerant", "less than a minute")) : FormatRemainingTime(seconds);
    }
    return Tr(QT_TRANSLATE_NOOP("Lumerant", "%1 MB of %2 MB - %3"))
        .arg(received / kBytesPerMegabyte)
        .arg(total / kBytesPerMegabyte)
        .arg(time);
}
