#pragma once

#include <QString>

#include <cstdint>

// Texts of a running download, in the translation context "Lumerant".

// "1 minute 1 second", "2 hours 2 minutes": hours and minutes above an hour,
// minutes and seconds up to it.
QString FormatRemainingTime(std::uint64_t seconds);

// "12 MB of 98 MB - 2 minutes 20 seconds" (decimal megabytes). The remaining
// time is estimated from the rate so far; within the first five seconds
// (elapsed is in 100-ns units) it reads "Calculating...".
QString FormatDownloadInfo(std::int64_t received, std::int64_t total, std::int64_t elapsed);
