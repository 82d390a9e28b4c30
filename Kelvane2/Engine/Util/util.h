#pragma once

#include <cstddef>
#include <regex>
#include <string>
#include <vector>

// Formats with the printf rules into a standard string. Results of any length
// are returned whole.
std::string FormatString(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Formats with the wide printf rules; a result longer than 2047 characters is cut there.
std::wstring FormatWString(const wchar_t* format, ...);

// The string up to its first NUL as UTF-8; a code that is no character becomes U+FFFD.
std::string WideToUtf8(const std::wstring& text);

// The prefix followed by the next value of the process-wide counter (first call: 1).
std::string MakeUniqueName(const std::string& prefix);

// Next value of the process-wide unique-name counter (shared with MakeUniqueName).
int NextUniqueNameNumber();

// An ECMAScript regular expression for names and lines that come from files.
// It is matched breadth-first (libstdc++'s polynomial mode), so stack and time
// grow with the pattern and not with the text: the default matcher recurses
// once per character and overflows the stack on a long name. Back-references,
// patterns longer than 1024 characters and patterns whose counted repeats
// ("{n}", "{n,m}") spell out more than 1024 atoms are refused with
// std::regex_error.
std::regex MakeTextRegex(const std::string& pattern);

// An ECMAScript pattern that matches the text itself: names from content may
// hold characters that a pattern reads otherwise ("Big Ben (London)").
std::string LiteralPattern(const std::string& text);

// Replaces out by the pieces of text between the separator's matches; returns their number.
size_t SplitByRegex(std::vector<std::string>& out, const std::string& text, const std::regex& separator);

// The trimmed lines of a text resource of the engine's resource groups.
std::vector<std::string> LoadStringsFromFile(std::string resourceName);

// The lines of a text resource split into columns, each row padded to minColumns.
std::vector<std::vector<std::string>> LoadTableFromFile(std::string resourceName, const std::string& separatorPattern,
                                                        size_t minColumns);
