#include "LuaPatternMatcher.h"

#include <cstring>

namespace
{
constexpr char kEscape = '%';
// Nesting of the search (captures, optional items, repetitions) beyond which a
// pattern counts as too complex, as in the string library.
constexpr int kMaxDepth = 200;

// The character classes of the string library, ASCII only and independent of
// the locale: a byte above 127 is in none of them.
bool IsUpper(int c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(int c) { return c >= 'a' && c <= 'z'; }
bool IsAlpha(int c) { return IsUpper(c) || IsLower(c); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsControl(int c) { return c < 32 || c == 127; }
bool IsPunctuation(int c) { return c > 32 && c < 127 && !IsAlpha(c) && !IsDigit(c); }
bool IsHexDigit(int c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Whether byte c is in the class %cl (a lower-case letter; the upper-case one
// is its complement), or, for any other cl, equals it.
bool MatchClass(int c, int cl)
{
    bool result = false;
    switch (cl | 0x20)
    {
    case 'a': result = IsAlpha(c); break;
    case 'c': result = IsControl(c); break;
    case 'd': result = IsDigit(c); break;
    case 'l': result = IsLower(c); break;
    case 'p': result = IsPunctuation(c); break;
    case 's': result = IsSpace(c); break;
    case 'u': result = IsUpper(c); break;
    case 'w': result = IsAlpha(c) || IsDigit(c); break;
    case 'x': result = IsHexDigit(c); break;
    case 'z': result = c == 0; break;
    default: return cl == c;
    }
    return IsUpper(cl) ? !result : result;
}

// The set [...] from p (its '[') to setEnd (its ']').
bool MatchSet(int c, const char* p, const char* setEnd)
{
    bool inSet = true;
    if (p[1] == '^')
    {
        inSet = false;
        ++p;
    }
    while (++p < setEnd)
    {
        if (*p == kEscape)
        {
            ++p;
            if (MatchClass(c, static_cast<unsigned char>(*p)))
                return inSet;
        }
        else if (p[1] == '-' && p + 2 < setEnd)
        {
            p += 2;
            if (static_cast<unsigned char>(p[-2]) <= c && c <= static_cast<unsigned char>(*p))
                return inSet;
        }
        else if (static_cast<unsigned char>(*p) == c)
        {
            return inSet;
        }
    }
    return !inSet;
}
}

LuaPatternMatcher::LuaPatternMatcher(const char* subject, size_t size, int64_t& steps)
    : m_Begin(subject)
    , m_End(subject + size)
    , m_Steps(steps)
{
}

std::optional<size_t> LuaPatternMatcher::Match(size_t start, const char* pattern)
{
    m_Depth = 0;
    m_Level = 0;
    const char* end = DoMatch(m_Begin + start, pattern);
    if (!end)
        return std::nullopt;
    return static_cast<size_t>(end - m_Begin);
}

std::optional<size_t> LuaPatternMatcher::FindText(size_t start, const char* text, size_t size)
{
    const char* s = m_Begin + start;
    if (size == 0)
        return start;
    if (static_cast<size_t>(m_End - s) < size)
        return std::nullopt;
    // Candidates are the places of the first byte; the scan and every
    // comparison cost steps by the bytes they cover.
    const char* last = m_End - size;
    while (s <= last)
    {
        const auto* candidate = static_cast<const char*>(std::memchr(s, text[0], static_cast<size_t>(last - s) + 1));
        if (!candidate)
        {
            Spend((last - s) / kBytesPerStep);
            return std::nullopt;
        }
        Spend(1 + (candidate - s + static_cast<ptrdiff_t>(size)) / kBytesPerStep);
        if (std::memcmp(candidate + 1, text + 1, size - 1) == 0)
            return static_cast<size_t>(candidate - m_Begin);
        s = candidate + 1;
    }
    return std::nullopt;
}

void LuaPatternMatcher::Spend(int64_t steps)
{
    m_Steps -= steps * kCountPerStep;
    if (m_Steps <= 0)
        throw OutOfSteps();
}

// The subject from s against the pattern from p: where the match ends, or
// null. Tail positions loop instead of recursing.
const char* LuaPatternMatcher::DoMatch(const char* s, const char* p)
{
    if (++m_Depth > kMaxDepth)
        throw PatternError("pattern too complex");
    for (;;)
    {
        Spend(1);
        switch (*p)
        {
        case '(':
            s = p[1] == ')' ? StartCapture(s, p + 2, kPositionCapture) : StartCapture(s, p + 1, kUnfinishedCapture);
            break;
        case ')':
            s = EndCapture(s, p + 1);
            break;
        case '\0':
            break;
        case '$':
            if (p[1] == '\0')
            {
                if (s != m_End)
                    s = nullptr;
                break;
            }
            [[fallthrough]];
        default:
            if (*p == kEscape && p[1] == 'b')
            {
                s = MatchBalance(s, p + 2);
                if (!s)
                    break;
                p += 4;
                continue;
            }
            if (*p == kEscape && p[1] == 'f')
            {
                p += 2;
                if (*p != '[')
                    throw PatternError("missing '[' after '%f' in pattern");
                const char* setEnd = ClassEnd(p);
                const int previous = s == m_Begin ? 0 : static_cast<unsigned char>(s[-1]);
                const int current = s < m_End ? static_cast<unsigned char>(*s) : 0;
                if (MatchSet(previous, p, setEnd - 1) || !MatchSet(current, p, setEnd - 1))
                {
                    s = nullptr;
                    break;
                }
                p = setEnd;
                continue;
            }
            if (*p == kEscape && IsDigit(static_cast<unsigned char>(p[1])))
            {
                s = MatchBackReference(s, static_cast<unsigned char>(p[1]));
                if (!s)
                    break;
                p += 2;
                continue;
            }
            // A single-character item, perhaps repeated.
            const char* classEnd = ClassEnd(p);
            const bool matches = SingleMatch(s, p, classEnd);
            if (*classEnd == '?')
            {
                if (matches)
                {
                    if (const char* result = DoMatch(s + 1, classEnd + 1))
                    {
                        s = result;
                        break;
                    }
                }
                p = classEnd + 1;
                continue;
            }
            if (*classEnd == '*')
            {
                s = MaxExpand(s, p, classEnd);
                break;
            }
            if (*classEnd == '+')
            {
                s = matches ? MaxExpand(s + 1, p, classEnd) : nullptr;
                break;
            }
            if (*classEnd == '-')
            {
                s = MinExpand(s, p, classEnd);
                break;
            }
            if (!matches)
            {
                s = nullptr;
                break;
            }
            ++s;
            p = classEnd;
            continue;
        }
        --m_Depth;
        return s;
    }
}

// Just past the single-character class that starts at p.
const char* LuaPatternMatcher::ClassEnd(const char* p) const
{
    switch (*p++)
    {
    case kEscape:
        if (*p == '\0')
            throw PatternError("malformed pattern (ends with '%')");
        return p + 1;
    case '[':
        if (*p == '^')
            ++p;
        do
        {
            if (*p == '\0')
                throw PatternError("malformed pattern (missing ']')");
            if (*p++ == kEscape && *p != '\0')
                ++p;
        } while (*p != ']');
        return p + 1;
    default:
        return p;
    }
}

bool LuaPatternMatcher::SingleMatch(const char* s, const char* p, const char* classEnd) const
{
    if (s >= m_End)
        return false;
    const int c = static_cast<unsigned char>(*s);
    switch (*p)
    {
    case '.':
        return true;
    case kEscape:
        return MatchClass(c, static_cast<unsigned char>(p[1]));
    case '[':
        return MatchSet(c, p, classEnd - 1);
    default:
        return static_cast<unsigned char>(*p) == c;
    }
}

const char* LuaPatternMatcher::MaxExpand(const char* s, const char* p, const char* classEnd)
{
    ptrdiff_t count = 0;
    while (SingleMatch(s + count, p, classEnd))
    {
        Spend(1);
        ++count;
    }
    for (; count >= 0; --count)
    {
        if (const char* result = DoMatch(s + count, classEnd + 1))
            return result;
    }
    return nullptr;
}

const char* LuaPatternMatcher::MinExpand(const char* s, const char* p, const char* classEnd)
{
    for (;;)
    {
        if (const char* result = DoMatch(s, classEnd + 1))
            return result;
        if (!SingleMatch(s, p, classEnd))
            return nullptr;
        ++s;
    }
}

const char* LuaPatternMatcher::StartCapture(const char* s, const char* p, ptrdiff_t what)
{
    if (m_Level >= kMaxCaptures)
        throw PatternError("too many captures");
    m_Captures[m_Level] = {static_cast<size_t>(s - m_Begin), what};
    ++m_Level;
    const char* result = DoMatch(s, p);
    if (!result)
        --m_Level;
    return result;
}

const char* LuaPatternMatcher::EndCapture(const char* s, const char* p)
{
    int open = m_Level - 1;
    while (open >= 0 && m_Captures[open].length != kUnfinishedCapture)
        --open;
    if (open < 0)
        throw PatternError("invalid pattern capture");
    m_Captures[open].length = (s - m_Begin) - static_cast<ptrdiff_t>(m_Captures[open].start);
    const char* result = DoMatch(s, p);
    if (!result)
        m_Captures[open].length = kUnfinishedCapture;
    return result;
}

// %bxy from p (its x): a balanced run of x and y, starting at s.
const char* LuaPatternMatcher::MatchBalance(const char* s, const char* p)
{
    if (p[0] == '\0' || p[1] == '\0')
        throw PatternError("unbalanced pattern");
    if (s >= m_End || *s != p[0])
        return nullptr;
    int depth = 1;
    while (++s < m_End)
    {
        Spend(1);
        if (*s == p[1])
        {
            if (--depth == 0)
                return s + 1;
        }
        else if (*s == p[0])
        {
            ++depth;
        }
    }
    return nullptr;
}

// %1 to %9: the text of that closed capture again.
const char* LuaPatternMatcher::MatchBackReference(const char* s, int digit)
{
    const int index = digit - '1';
    if (index < 0 || index >= m_Level || m_Captures[index].length == kUnfinishedCapture)
        throw PatternError("invalid capture index");
    const Capture& capture = m_Captures[index];
    // A position capture has no text and matches nothing.
    if (capture.length < 0 || m_End - s < capture.length)
        return nullptr;
    Spend(capture.length / kBytesPerStep);
    if (std::memcmp(m_Begin + capture.start, s, static_cast<size_t>(capture.length)) != 0)
        return nullptr;
    return s + capture.length;
}
