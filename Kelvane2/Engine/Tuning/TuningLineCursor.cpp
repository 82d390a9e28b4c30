#include "TuningLineCursor.h"

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

namespace
{
// Ten to the powers -kLargestPower..kLargestPower as std::pow gives them (the
// same bits): the powers numbers usually need, looked up.
constexpr int kLargestPower = 350;

const double* PowersOfTen()
{
    static const std::array<double, 2 * kLargestPower + 1> powers = [] {
        std::array<double, 2 * kLargestPower + 1> table{};
        for (int i = -kLargestPower; i <= kLargestPower; ++i)
            table[static_cast<size_t>(i + kLargestPower)] = std::pow(10.0, static_cast<double>(i));
        return table;
    }();
    return powers.data() + kLargestPower;
}

double PowerOfTen(double exponent)
{
    if (exponent >= -kLargestPower && exponent <= kLargestPower && exponent == std::floor(exponent))
        return PowersOfTen()[static_cast<int>(exponent)];
    return std::pow(10.0, exponent);
}

// Adds a digit below what a double holds, or refuses it.
bool AddDigit(double& value, double digit)
{
    constexpr double kMax = DBL_MAX;
    constexpr double kMaxBeforeDigit = DBL_MAX / 10;
    if (value > kMaxBeforeDigit)
        return false;
    value *= 10;
    if (value > kMax - digit)
        return false;
    value += digit;
    return true;
}
}

bool TuningLineCursor::OneOf(std::string_view set)
{
    SkipSpace();
    if (m_At == m_End || set.find(*m_At) == std::string_view::npos)
        return false;
    ++m_At;
    return true;
}

bool TuningLineCursor::Literal(std::string_view text)
{
    SkipSpace();
    if (static_cast<size_t>(m_End - m_At) < text.size() || std::string_view(m_At, text.size()) != text)
        return false;
    m_At += text.size();
    return true;
}

bool TuningLineCursor::Identifier(std::string_view& text)
{
    SkipSpace();
    if (m_At == m_End || !(IsLetter(*m_At) || *m_At == '_'))
        return false;
    return Component(text);
}

// Inline: Real reads two or three runs of digits, and a call for each
// costs more than the digits of a short number.
inline bool TuningLineCursor::Digits(double& value, long& count, bool& overflow)
{
    // Up to fifteen digits add up exactly in an integer, as they do in a double.
    constexpr long kExactDigits = 15;
    uint64_t exact = 0;
    count = 0;
    overflow = false;
    for (; count < kExactDigits && AtDigit(); ++m_At, ++count)
        exact = exact * 10 + static_cast<uint64_t>(*m_At - '0');
    value = static_cast<double>(exact);
    for (; AtDigit(); ++m_At, ++count)
    {
        if (!AddDigit(value, *m_At - '0'))
        {
            overflow = true;
            break;
        }
    }
    return count > 0 && !overflow;
}

bool TuningLineCursor::Real(double& value)
{
    SkipSpace();
    if (m_At == m_End)
        return false;
    const bool negative = *m_At == '-';
    if (negative || *m_At == '+')
        ++m_At;
    double whole = 0;
    long count = 0;
    bool overflow = false;
    const bool gotWhole = Digits(whole, count, overflow);
    if (!gotWhole)
        whole = 0;
    if (negative)
        whole = -whole;
    if (m_At < m_End && *m_At == '.')
    {
        ++m_At;
        double fraction = 0;
        if (Digits(fraction, count, overflow))
        {
            fraction *= count <= kLargestPower ? PowersOfTen()[-count] : PowerOfTen(static_cast<double>(-count));
            whole = negative ? whole - fraction : whole + fraction;
        }
        else if (!gotWhole)
            return false;
    }
    else if (!gotWhole)
        return false;
    if (m_At < m_End && (*m_At == 'e' || *m_At == 'E'))
    {
        ++m_At;
        const bool negativeExponent = m_At < m_End && *m_At == '-';
        if (negativeExponent || (m_At < m_End && *m_At == '+'))
            ++m_At;
        double exponent = 0;
        if (!Digits(exponent, count, overflow))
            return false;
        whole *= PowerOfTen(negativeExponent ? -exponent : exponent);
    }
    value = whole;
    return true;
}

bool TuningLineCursor::Integer(int& value)
{
    SkipSpace();
    const bool negative = m_At < m_End && *m_At == '-';
    if (negative || (m_At < m_End && *m_At == '+'))
        ++m_At;
    if (!AtDigit())
        return false;
    long long magnitude = 0;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; AtDigit(); ++m_At)
    {
        magnitude = magnitude * 10 + (*m_At - '0');
        if (magnitude > limit)
            return false;
    }
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}
