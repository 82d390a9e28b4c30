#include "BlurTaps.h"

#include <cmath>

namespace
{
// The weights of bilinear filtering move in steps of 1/256 texel.
const float kFilterStep = 1.0f / 256.0f;
// Float sums of weights such as 3 x 1/3.
const float kWeightTolerance = 1e-5f;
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
