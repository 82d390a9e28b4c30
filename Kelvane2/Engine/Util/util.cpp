#include "util.h"

#include "EngineException.h"

#include <Utf8.h>

#include <OgreDataStream.h>
#include <OgreResourceGroupManager.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace
{
std::atomic<int> s_UniqueNameCounter{0};

const size_t kWideBufferSize = 2048;

// Past this many characters, or atoms once the counted repeats are spelled
// out, a pattern is refused: the compiler recurses once per character or
// group, and it copies a group once per count of its repeat, so that
// "(?:){49000}" takes half a minute to compile and nested counts multiply.
constexpr size_t kMaxPatternSize = 1024;

// The count a repeat "{n}", "{n,}" or "{n,m}" at text[at] stands for (its
// largest bound, or one more than its least when open), and where it ends;
// zero when the brace opens no repeat.
size_t RepeatCount(const std::string& text, size_t at, size_t& end)
{
    size_t bounds[2] = {0, 0};
    int bound = 0;
    bool digits = false;
    for (size_t i = at + 1; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c >= '0' && c <= '9')
        {
            // Any count past the limit is as bad as the limit's: stop growing there.
            bounds[bound] = std::min(bounds[bound] * 10 + static_cast<size_t>(c - '0'), kMaxPatternSize + 1);
            digits = true;
        }
        else if (c == ',' && bound == 0 && digits)
        {
            bound = 1;
            bounds[1] = bounds[0] + 1;
            digits = false;
        }
        else if (c == '}' && (digits || bound == 1))
        {
            end = i;
            return std::max(bounds[0], bounds[1]);
        }
        else
        {
            return 0;
        }
    }
    return 0;
}

// The atoms the pattern spells out with its counted repeats expanded (an
// upper bound: alternatives add up), or more than kMaxPatternSize once it
// gets there.
size_t ExpandedSize(const std::string& pattern)
{
    // Per open group: the atoms before it; the innermost is the one being read.
    std::vector<size_t> before;
    size_t size = 0;
    size_t last = 0; // atoms of the last atom or group, which a repeat copies
    for (size_t i = 0; i < pattern.size() && size <= kMaxPatternSize; ++i)
    {
        const char c = pattern[i];
        size_t end = i;
        if (c == '(')
        {
            before.push_back(size);
            size = 0;
            last = 0;
            continue;
        }
        if (c == ')' && !before.empty())
        {
            last = size + 1;
            size = before.back() + last;
            before.pop_back();
            continue;
        }
        if (c == '{')
        {
            if (const size_t count = RepeatCount(pattern, i, end))
            {
                // A further count repeats the repeat.
                size += last * (count - 1);
                last *= count;
                i = end;
                continue;
            }
        }
        else if (c == '*' || c == '+' || c == '?')
        {
            ++size;
            continue;
        }
        else if (c == '\\')
        {
            ++i;
        }
        else if (c == '[')
        {
            // A class is one atom: up to its closing bracket, escapes skipped.
            for (++i; i < pattern.size() && pattern[i] != ']'; ++i)
                if (pattern[i] == '\\')
                    ++i;
        }
        last = 1;
        ++size;
    }
    for (const size_t outer : before)
        size += outer;
    return size;
}
}

std::string FormatString(const char* format, ...)
{
    // Names built from data can be longer than any fixed buffer: measure first.
    char small[2048];
    va_list args;
    va_start(args, format);
    va_list measureArgs;
    va_copy(measureArgs, args);
    const int length = std::vsnprintf(small, sizeof(small), format, measureArgs);
    va_end(measureArgs);
    if (length < 0)
    {
        va_end(args);
        return std::string();
    }
    if (static_cast<size_t>(length) < sizeof(small))
    {
        va_end(args);
        return std::string(small, static_cast<size_t>(length));
    }
    std::string result(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(&result[0], result.size(), format, args);
    va_end(args);
    result.resize(static_cast<size_t>(length));
    return result;
}

std::wstring FormatWString(const wchar_t* format, ...)
{
    wchar_t buffer[kWideBufferSize];
    va_list args;
    va_start(args, format);
    const int length = std::vswprintf(buffer, kWideBufferSize, format, args);
    va_end(args);
    if (length < 0)
    {
        // vswprintf fails on overflow; the buffer then holds the cut result.
        buffer[kWideBufferSize - 1] = L'\0';
    }
    return std::wstring(buffer);
}

std::string WideToUtf8(const std::wstring& text)
{
    return Utf8FromWide(text.c_str(), std::wcslen(text.c_str()));
}

int NextUniqueNameNumber()
{
    return ++s_UniqueNameCounter;
}

std::string MakeUniqueName(const std::string& prefix)
{
    return prefix + FormatString("%i", NextUniqueNameNumber());
}

std::regex MakeTextRegex(const std::string& pattern)
{
    // A pattern of some ten thousand characters overflows the stack before
    // anything is matched; one of a few characters may count out as many.
    if (pattern.size() > kMaxPatternSize || ExpandedSize(pattern) > kMaxPatternSize)
        throw std::regex_error(std::regex_constants::error_complexity);
    return std::regex(pattern, std::regex::ECMAScript | std::regex_constants::__polynomial);
}

std::string LiteralPattern(const std::string& text)
{
    std::string pattern;
    pattern.reserve(text.size());
    for (const char c : text)
    {
        if (c != '\0' && std::strchr(".^$|()[]{}*+?\\", c))
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

size_t SplitByRegex(std::vector<std::string>& out, const std::string& text, const std::regex& separator)
{
    out.clear();
    std::sregex_token_iterator it(text.begin(), text.end(), separator, -1);
    const std::sregex_token_iterator end;
    for (; it != end; ++it)
        out.push_back(it->str());
    if (out.empty())
        out.push_back(text);
    return out.size();
}

std::vector<std::string> LoadStringsFromFile(std::string resourceName)
{
    Ogre::ResourceGroupManager* groups = Ogre::ResourceGroupManager::getSingletonPtr();
    if (!groups)
        ENGINE_EXCEPT(ENGINE_ERR_ITEM_NOT_FOUND, "Unable to find Ogre::ResourceGroupManager", "LoadStringsFromFile");

    Ogre::DataStreamPtr stream;
    try
    {
        const Ogre::String& group = groups->findGroupContainingResource(resourceName);
        stream = groups->openResource(resourceName, group);
    }
    catch (const Ogre::Exception& e)
    {
        ENGINE_EXCEPT(ENGINE_ERR_ITEM_NOT_FOUND, e.getFullDescription(), "LoadStringsFromFile");
    }

    std::vector<std::string> lines;
    while (!stream->eof())
        lines.push_back(stream->getLine(true));
    return lines;
}

namespace
{
// The separator every table of the engine uses: runs of blanks and tabs.
const char* const kBlankRunPattern = "[\t ]+";

// SplitByRegex with kBlankRunPattern, in plain string operations (the
// breadth-first matcher costs an allocation per character and state).
void SplitAtBlankRuns(std::vector<std::string>& out, const std::string& text)
{
    out.clear();
    size_t start = 0;
    for (size_t run = text.find_first_of(" \t"); run != std::string::npos; run = text.find_first_of(" \t", start))
    {
        out.push_back(text.substr(start, run - start));
        start = text.find_first_not_of(" \t", run);
        if (start == std::string::npos)
            return;
    }
    out.push_back(text.substr(start));
}
}

std::vector<std::vector<std::string>> LoadTableFromFile(std::string resourceName, const std::string& separatorPattern,
                                                        size_t minColumns)
{
    const std::vector<std::string> lines = LoadStringsFromFile(std::move(resourceName));
    std::vector<std::vector<std::string>> table;
    table.reserve(lines.size());
    if (lines.empty())
        return table;
    const bool blankRuns = separatorPattern == kBlankRunPattern;
    std::regex separator;
    if (!blankRuns)
        separator = MakeTextRegex(separatorPattern);
    for (const std::string& line : lines)
    {
        std::vector<std::string> row;
        if (blankRuns)
            SplitAtBlankRuns(row, line);
        else
            SplitByRegex(row, line, separator);
        if (row.size() < minColumns)
            row.resize(minColumns);
        table.push_back(std::move(row));
    }
    return table;
}
