#pragma once

// A second-order filter section (the usual audio-cookbook forms), run sample
// by sample. Frequencies in hertz at the synthesis rate.
class Biquad
{
public:
    static Biquad LowPass(double hz, double q = 0.7071);
    static Biquad HighPass(double hz, double q = 0.7071);
    // Unit gain at the centre; q = centre / bandwidth.
    static Biquad BandPass(double hz, double q);

    float Process(float in);
    // Keeps the filter's memory, changes its response (a moving band).
    void Retune(const Biquad& other);

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);

    double m_B0, m_B1, m_B2, m_A1, m_A2;
    double m_X1 = 0.0, m_X2 = 0.0, m_Y1 = 0.0, m_Y2 = 0.0;
};
