#include "Log.h"

#include <Utf8.h>

#include <cstring>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include <locale.h>

namespace
{
const char* LevelTag(int level)
{
    switch (level)
    {
    case Log::Debug:
        return " [D]";
    case Log::Info:
        return " [I]";
    case Log::Warning:
        return " [W]";
    case Log::Error:
        return " [E]";
    default:
        return " [-]";
    }
}

std::string TimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local;
    if (!localtime_r(&now, &local))
        return "<unknown time>";
    std::ostringstream stamp;
    stamp.imbue(std::locale::classic());
    stamp << std::put_time(&local, "%Y-%m-%d %X");
    return stamp.str();
}

// The user's language for system texts, looked up once.
locale_t UserMessageLocale()
{
    static const locale_t locale = newlocale(LC_MESSAGES_MASK, "", static_cast<locale_t>(nullptr));
    return locale;
}
}

Log& Log::Instance()
{
    // Never destroyed: lines may still be written while the process ends.
    static Log* const instance = new Log();
    return *instance;
}

Log::~Log() = default;

void Log::Open(const std::filesystem::path& file)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_stream.is_open())
        m_stream.open(file, std::ios::out | std::ios::app | std::ios::binary);
}

void Log::Close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stream.close();
}

void Log::AppendPiece(std::string& message, const std::wstring& text)
{
    message += Utf8FromWide(text.data(), text.size());
}

void Log::AppendPiece(std::string& message, const std::filesystem::path& path)
{
    std::ostringstream quoted;
    quoted << path;
    message += quoted.str();
}

void Log::WriteSystemError(int code)
{
    if (!strerrordesc_np(code))
        return;
    const locale_t locale = UserMessageLocale();
    Write(Error, locale ? strerror_l(code, locale) : strerrordesc_np(code));
}

void Log::Enter(const std::string& scopeName)
{
    Write(Info, "Entering ", scopeName);
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_depth;
}

void Log::Leave()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_depth > 0)
        --m_depth;
}

void Log::WriteLine(int level, const std::string& message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A failed write silences the log for good.
    if (level < m_minimumLevel || !m_stream.is_open() || !m_stream.good())
        return;
    m_stream << TimeStamp() << LevelTag(level) << ": " << std::string(m_depth * 2, ' ') << message << '\n';
    m_stream.flush();
}
