#include "BlurTaps.h"

#include <algorithm>
#include <cmath>

namespace
{
// The weights of bilinear filtering move in steps of 1/256 texel.
const float kFilterStep = 1.0f / 256.0f;
// Float sums of weights such as 3 x 1/3.
const float kWeightTolerance = 1e-5f;
// Texels around a look-up that it may read: the neighbour a bilinear look-up
// blends in, and one more for the rounding of the interpolated position.
const float kFilterTexels = 2.0f;
}

float BlurTaps::ReachAcross(unsigned width) const
{
    float farthest = 0.0f;
    for (const Tap& tap : m_Taps)
        farthest = std::max(farthest, std::fabs(tap.x));
    return farthest + kFilterTexels / float(width);
}

float BlurTaps::ReachUp(unsigned height) const
{
    float farthest = 0.0f;
    for (const Tap& tap : m_Taps)
        farthest = std::max(farthest, std::fabs(tap.y));
    return farthest + kFilterTexels / float(height);
}

bool BlurTaps::operator==(const BlurTaps& other) const
{
    return std::equal(m_Taps.begin(), m_Taps.end(), other.m_Taps.begin(), other.m_Taps.end(),
                      [](const Tap& a, const Tap& b) { return a.weight == b.weight && a.x == b.x && a.y == b.y; });
}

float BlurTaps::WeightSum() const
{
    float sum = 0.0f;
    for (const Tap& tap : m_Taps)
        sum += tap.weight;
    return sum;
}

bool BlurTaps::KeepsTheRange() const
{
    return WeightSum() <= 1.0f + kWeightTolerance;
}

bool BlurTaps::Copies(unsigned width, unsigned height) const
{
    if (m_Taps.empty() || std::fabs(WeightSum() - 1.0f) > kWeightTolerance)
        return false;
    for (const Tap& tap : m_Taps)
    {
        if (std::fabs(tap.x) * float(width) >= kFilterStep || std::fabs(tap.y) * float(height) >= kFilterStep)
            return false;
    }
    return true;
}

BlurTaps BlurTaps::FollowedBy(const BlurTaps& next, unsigned width, unsigned height) const
{
    // A tap of next mixes the (up to) four texels around it; each of those
    // texels is what this pass's taps made of the picture under it.
    BlurTaps folded;
    for (const Tap& outer : next.m_Taps)
    {
        const float u = outer.x * float(width);
        const float v = outer.y * float(height);
        const float left = std::floor(u);
        const float top = std::floor(v);
        const float fractionX = u - left;
        const float fractionY = v - top;
        for (int row = 0; row < 2; ++row)
        {
            for (int column = 0; column < 2; ++column)
            {
                const float share = outer.weight * (column ? fractionX : 1.0f - fractionX) *
                                    (row ? fractionY : 1.0f - fractionY);
                if (share == 0.0f)
                    continue;
                const float texelX = (left + float(column)) / float(width);
                const float texelY = (top + float(row)) / float(height);
                for (const Tap& inner : m_Taps)
                    folded.Add(share * inner.weight, texelX + inner.x, texelY + inner.y);
            }
        }
    }
    return folded;
}
