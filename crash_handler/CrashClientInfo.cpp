#include "CrashClientInfo.h"

#include <QUtf8StringView>

namespace
{
std::string ValidUtf8(const std::string& text)
{
    return QUtf8StringView(text).isValidUtf8() ? text : std::string();
}
}

CrashClientInfo ReadClientInfo(const CrashClient& client)
{
    CrashClientInfo info;
    const auto& entries = client.customInfo;
    if (entries.size() > 2)
    {
        info.product = ValidUtf8(entries[0].second);
        info.version = ValidUtf8(entries[1].second);
        info.userId = ValidUtf8(entries[2].second);
    }
    if (entries.size() > 3 && entries[3].first == "ptime")
        info.upTime = ValidUtf8(entries[3].second);
    return info;
}
