#include "ReportLuaError.h"

#include <EngineLog.h>
#include <util.h>

#include <charconv>
#include <cstdint>
#include <regex>

namespace
{
// The text of line n (counted from 1); empty beyond the last.
std::string LineOf(const std::string& text, uint64_t n)
{
    size_t start = 0;
    for (uint64_t line = 1; line < n; ++line)
    {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos)
            return std::string();
        start = end + 1;
    }
    size_t end = text.find('\n', start);
    if (end == std::string::npos)
        end = text.size();
    if (end > start && text[end - 1] == '\r')
        --end;
    return text.substr(start, end - start);
}
}

void ReportLuaError(const std::string& scriptName, const std::string& scriptText, const std::string& message)
{
    LogEngineMessage(FormatString("[%s] %s", scriptName.c_str(), message.c_str()));

    const size_t colon = message.rfind(':');
    const std::string marker = colon == std::string::npos ? std::string() : message.substr(colon + 1);

    // Greedy: the last ":<digits>:" of the message names the line.
    const std::regex expression = MakeTextRegex(".*:(\\d+):.*");
    std::smatch match;
    if (!std::regex_match(message, match, expression))
        return;
    uint64_t errorLine = 0;
    const std::string digits = match[1].str();
    if (std::from_chars(digits.data(), digits.data() + digits.size(), errorLine).ec != std::errc())
        return;

    const uint64_t first = errorLine > 3 ? errorLine - 2 : 1;
    for (uint64_t n = first; n <= errorLine + 2 && n >= first; ++n)
    {
        const std::string tail = n == errorLine ? " <<<---" + marker : std::string();
        LogEngineMessage(FormatString("%llu: %s%s", static_cast<unsigned long long>(n), LineOf(scriptText, n).c_str(),
                                      tail.c_str()));
    }
}
