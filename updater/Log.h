#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <type_traits>

// The companion programs' log: one process-wide instance, one line per
// message: local time stamp, level tag, indentation of the open scopes, the
// message. Narrow text is written as it is (UTF-8), wide text is converted
// to UTF-8, paths are written quoted. Every line is flushed at once.
class Log
{
public:
    enum Level
    {
        Debug = 0,
        Info = 1,
        Warning = 2,
        Error = 3
    };

    static Log& Instance();
    virtual ~Log();

    // Opens the file for appending unless a file is open already.
    void Open(const std::filesystem::path& file);
    // Closes the file; lines are skipped until the next Open.
    void Close();

    template <typename... Pieces>
    void Write(int level, const Pieces&... pieces)
    {
        std::string message;
        (AppendPiece(message, pieces), ...);
        WriteLine(level, message);
    }

    // The system's text for an errno value, at level Error; nothing when the
    // system knows no text for it.
    void WriteSystemError(int code);

    // Scope tracing (see LogScope).
    void Enter(const std::string& scopeName);
    void Leave();

private:
    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    static void AppendPiece(std::string& message, const std::string& text) { message += text; }
    static void AppendPiece(std::string& message, const char* text) { message += text; }
    static void AppendPiece(std::string& message, const std::wstring& text);
    static void AppendPiece(std::string& message, const wchar_t* text) { AppendPiece(message, std::wstring(text)); }
    static void AppendPiece(std::string& message, const std::filesystem::path& path);
    template <typename Number, typename = std::enable_if_t<std::is_integral_v<Number> && !std::is_same_v<Number, bool> &&
                                                           !std::is_same_v<Number, char> && !std::is_same_v<Number, wchar_t>>>
    static void AppendPiece(std::string& message, Number number)
    {
        message += std::to_string(number);
    }

    void WriteLine(int level, const std::string& message);

    std::mutex m_mutex;
    int m_minimumLevel = Debug;
    std::ofstream m_stream;
    std::uint64_t m_depth = 0;
};
