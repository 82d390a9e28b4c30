#include "GaussianBlurBase.h"

#include <cmath>

void GaussianBlurBase::UpdateKernel()
{
    int32_t count = int32_t(4.0f * sigma + 0.5f);
    if (samples >= 2 && count >= samples)
        count = samples;
    if (count > kMaxSamples)
        count = kMaxSamples;
    samples = count;

    kernel.assign(size_t(samples > 0 ? samples : 0), 0.0f);
    float sum = 0.0f;
    for (int32_t i = 0; i < samples; ++i)
    {
        kernel[size_t(i)] = std::exp(-float(i * i) / (2.0f * sigma * sigma));
        sum += i == 0 ? kernel[0] : 2.0f * kernel[size_t(i)];
    }
    for (float& weight : kernel)
        weight /= sum;
    kernel.resize(kMaxSamples, 0.0f);
}
