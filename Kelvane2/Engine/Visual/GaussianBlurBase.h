#pragma once

#include <cstdint>
#include <vector>

// A normalised, symmetric Gaussian kernel (entry 0 is the centre) of at most
// 80 entries, zero-padded to 80.
class GaussianBlurBase
{
public:
    static constexpr int32_t kMaxSamples = 80;

    // Recomputes the kernel from sigma and samples: a new kernel takes about
    // 4 sigma entries; once samples is set it only shrinks with sigma.
    virtual void UpdateKernel();
    virtual ~GaussianBlurBase() = default;

    int32_t samples = 0;
    float sigma = 10.0f;
    std::vector<float> kernel;
};
