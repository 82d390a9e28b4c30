#pragma once

#include <cmath>

namespace Cottage3D
{
// The remainder of float values by one side, value - trunc(value / side) x
// side worked out in double, for many values by the same side: the division
// becomes a product with the side's reciprocal, computed once, and a quotient
// that the product rounded across a whole number is put right by one. For
// quotients below 2^28 both ways give the exact remainder, so the values are
// the same to the last bit; beyond (and for what is no number) the division
// itself is done.
class SideRemainder
{
public:
    explicit SideRemainder(float side);

    // Inline: a step calls it three times for each of its flakes.
    float operator()(float value) const;

private:
    double m_Side;
    double m_Size;
    double m_Reciprocal;
};

inline float SideRemainder::operator()(float value) const
{
    // Quotients below this, times a float side, are exact in double.
    constexpr double kExactQuotients = 268435456.0;
    const double v = value;
    const double quotient = std::trunc(v * m_Reciprocal);
    if (!(std::fabs(quotient) < kExactQuotients))
        return static_cast<float>(v - std::trunc(v / m_Side) * m_Side);
    // Exact, and off by at most one side: the product's error is far below
    // the distance of a quotient of floats from the nearest whole number.
    double remainder = v - quotient * m_Side;
    // The remainder has the value's sign and is smaller than the side.
    if (v >= 0.0)
    {
        if (remainder < 0.0)
            remainder += m_Size;
        else if (remainder >= m_Size)
            remainder -= m_Size;
    }
    else
    {
        if (remainder > 0.0)
            remainder -= m_Size;
        else if (remainder <= -m_Size)
            remainder += m_Size;
    }
    return static_cast<float>(remainder);
}
}
