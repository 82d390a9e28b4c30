#pragma once

#include <vector>

// The samples of one blur pass over a picture: each a weight and an offset in
// the picture's texture coordinates, read with bilinear filtering and added
// up. A pass that reads the picture another pass drew can often be folded
// into that pass: one draw instead of two, each of which waits for the one
// before.
class BlurTaps
{
public:
    struct Tap
    {
        float weight;
        float x;
        float y;
    };

    void Add(float weight, float x, float y) { m_Taps.push_back({weight, x, y}); }
    const std::vector<Tap>& Taps() const { return m_Taps; }

    // True when the pass draws its picture again as it was: weights that add
    // up to one and no tap moved by a step of the filter weights (1/256
    // texel) of a picture of width x height texels.
    bool Copies(unsigned width, unsigned height) const;

    // The taps of one pass that draws what this pass followed by next draws,
    // next reading this pass's picture of width x height texels. Exact but
    // for the rounding of the picture in between and at its borders; a
    // picture that may saturate in between (weights above one) is no
    // picture to fold into.
    BlurTaps FollowedBy(const BlurTaps& next, unsigned width, unsigned height) const;

    // True when this pass's weights add up to one or less.
    bool KeepsTheRange() const;

    // How far, in texture coordinates across and up, a pixel of this pass
    // reads from its place in a picture of width x height texels: the
    // farthest tap and the texels a filtered look-up blends in.
    float ReachAcross(unsigned width) const;
    float ReachUp(unsigned height) const;

    bool operator==(const BlurTaps& other) const;
    bool operator!=(const BlurTaps& other) const { return !(*this == other); }

private:
    float WeightSum() const;

    std::vector<Tap> m_Taps;
};
