#include "Biquad.h"

#include "Synth.h"

#include <cmath>

namespace
{
struct Corner
{
    double cosine;
    double alpha;
};

Corner At(double hz, double q)
{
    const double w = 2.0 * M_PI * hz / Synth::kRate;
    return {std::cos(w), std::sin(w) / (2.0 * q)};
}
}

Biquad Biquad::LowPass(double hz, double q)
{
    const Corner c = At(hz, q);
    return Biquad((1 - c.cosine) / 2, 1 - c.cosine, (1 - c.cosine) / 2, 1 + c.alpha, -2 * c.cosine, 1 - c.alpha);
}

Biquad Biquad::HighPass(double hz, double q)
{
    const Corner c = At(hz, q);
    return Biquad((1 + c.cosine) / 2, -(1 + c.cosine), (1 + c.cosine) / 2, 1 + c.alpha, -2 * c.cosine, 1 - c.alpha);
}

Biquad Biquad::BandPass(double hz, double q)
{
    const Corner c = At(hz, q);
    return Biquad(c.alpha, 0, -c.alpha, 1 + c.alpha, -2 * c.cosine, 1 - c.alpha);
}

Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : m_B0(b0 / a0), m_B1(b1 / a0), m_B2(b2 / a0), m_A1(a1 / a0), m_A2(a2 / a0)
{
}

float Biquad::Process(float in)
{
    const double out = m_B0 * in + m_B1 * m_X1 + m_B2 * m_X2 - m_A1 * m_Y1 - m_A2 * m_Y2;
    m_X2 = m_X1;
    m_X1 = in;
    m_Y2 = m_Y1;
    m_Y1 = out;
    return static_cast<float>(out);
}

void Biquad::Retune(const Biquad& other)
{
    m_B0 = other.m_B0;
    m_B1 = other.m_B1;
    m_B2 = other.m_B2;
    m_A1 = other.m_A1;
    m_A2 = other.m_A2;
}
