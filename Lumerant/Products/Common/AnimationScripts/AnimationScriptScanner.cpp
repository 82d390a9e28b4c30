#include "AnimationScriptScanner.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The power of ten of the first significant digit of an unsigned real's text:
// tells a value too large for a double from one too small.
int64_t DecimalExponent(const char* first, const char* last)
{
    int64_t exponent = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    const char* c = first;
    for (; c < last && *c != 'e' && *c != 'E'; ++c)
    {
        if (*c == '.')
        {
            seenPoint = true;
        }
        else if (seenDigit)
        {
            exponent += seenPoint ? 0 : 1;
        }
        else if (*c != '0')
        {
            seenDigit = true;
        }
        else if (seenPoint)
        {
            --exponent;
        }
    }
    int64_t written = 0;
    bool negative = false;
    if (c < last)
    {
        ++c;
        if (c < last && (*c == '+' || *c == '-'))
            negative = *c++ == '-';
        for (; c < last && written < 1000000000; ++c)
            written = written * 10 + (*c - '0');
    }
    return exponent + (negative ? -written : written);
}

char ToLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}

AnimationScriptScanner::AnimationScriptScanner(const char* text, size_t length)
    : m_Text(text)
    , m_Length(text ? length : 0)
{
}

void AnimationScriptScanner::SkipSpace()
{
    while (m_Position < m_Length && IsSpace(m_Text[m_Position]))
        ++m_Position;
}

bool AnimationScriptScanner::ReadChar(char c)
{
    SkipSpace();
    if (AtEnd() || m_Text[m_Position] != c)
        return false;
    ++m_Position;
    return true;
}

bool AnimationScriptScanner::ReadKeyword(const char* word)
{
    SkipSpace();
    size_t position = m_Position;
    for (const char* w = word; *w; ++w, ++position)
    {
        if (position >= m_Length || ToLower(m_Text[position]) != *w)
            return false;
    }
    m_Position = position;
    return true;
}

size_t AnimationScriptScanner::SkipDigits(size_t position) const
{
    while (position < m_Length && IsDigit(m_Text[position]))
        ++position;
    return position;
}

bool AnimationScriptScanner::ReadInteger(int& value)
{
    SkipSpace();
    size_t position = m_Position;
    bool negative = false;
    if (position < m_Length && (m_Text[position] == '+' || m_Text[position] == '-'))
    {
        negative = m_Text[position] == '-';
        ++position;
    }
    const size_t digits = position;
    int64_t magnitude = 0;
    const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                   : std::numeric_limits<int32_t>::max();
    for (; position < m_Length && IsDigit(m_Text[position]); ++position)
    {
        magnitude = magnitude * 10 + (m_Text[position] - '0');
        if (magnitude > limit)
            return false;
    }
    if (position == digits)
        return false;
    value = static_cast<int>(negative ? -magnitude : magnitude);
    m_Position = position;
    return true;
}

bool AnimationScriptScanner::ReadReal(double& value)
{
    SkipSpace();
    const size_t start = m_Position;
    size_t position = start;
    if (position < m_Length && (m_Text[position] == '+' || m_Text[position] == '-'))
        ++position;
    const size_t integerStart = position;
    position = SkipDigits(position);
    bool anyDigit = position > integerStart;
    if (position < m_Length && m_Text[position] == '.')
    {
        const size_t fractionStart = position + 1;
        const size_t fractionEnd = SkipDigits(fractionStart);
        if (anyDigit || fractionEnd > fractionStart)
        {
            anyDigit = true;
            position = fractionEnd;
        }
    }
    if (!anyDigit)
        return false;
    if (position < m_Length && (m_Text[position] == 'e' || m_Text[position] == 'E'))
    {
        size_t exponent = position + 1;
        if (exponent < m_Length && (m_Text[exponent] == '+' || m_Text[exponent] == '-'))
            ++exponent;
        const size_t exponentEnd = SkipDigits(exponent);
        // An exponent mark must be followed by its digits.
        if (exponentEnd == exponent)
            return false;
        position = exponentEnd;
    }

    // from_chars reads no leading plus and does not depend on the locale.
    const char* first = m_Text + start;
    const bool negative = *first == '-';
    if (*first == '+' || *first == '-')
        ++first;
    double magnitude = 0.0;
    const std::from_chars_result result = std::from_chars(first, m_Text + position, magnitude);
    if (result.ec == std::errc::result_out_of_range)
        magnitude = DecimalExponent(first, m_Text + position) > 0 ? HUGE_VAL : 0.0;
    value = negative ? -magnitude : magnitude;
    m_Position = position;
    return true;
}

bool AnimationScriptScanner::IsNameChar(size_t position) const
{
    const char c = m_Text[position];
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool AnimationScriptScanner::ReadName(std::string& name)
{
    SkipSpace();
    size_t position = m_Position;
    while (position < m_Length && IsNameChar(position))
        ++position;
    if (position == m_Position)
        return false;
    name.assign(m_Text + m_Position, position - m_Position);
    m_Position = position;
    return true;
}

bool AnimationScriptScanner::ReadLabel(std::string& label)
{
    const size_t start = m_Position;
    std::string name;
    if (!ReadName(name) || AtEnd() || m_Text[m_Position] != ':')
    {
        m_Position = start;
        return false;
    }
    ++m_Position;
    label = name + ":";
    return true;
}

bool AnimationScriptScanner::ReadUpToClosingBracket(std::string& text)
{
    SkipSpace();
    size_t position = m_Position;
    while (position < m_Length && m_Text[position] != ']')
        ++position;
    if (position == m_Position)
        return false;
    text.assign(m_Text + m_Position, position - m_Position);
    m_Position = position;
    return true;
}

void AnimationScriptScanner::LineAndColumn(size_t position, unsigned& line, unsigned& column) const
{
    line = 1;
    column = 1;
    for (size_t i = 0; i < position && i < m_Length; ++i)
    {
        const char c = m_Text[i];
        if (c == '\r')
        {
            if (i + 1 < position && i + 1 < m_Length && m_Text[i + 1] == '\n')
                ++i;
            ++line;
            column = 1;
        }
        else if (c == '\n')
        {
            ++line;
            column = 1;
        }
        else if (c == '\t')
        {
            column += 4 - (column - 1) % 4;
        }
        else
        {
            ++column;
        }
    }
}
