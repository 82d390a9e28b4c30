#pragma once

#include <algorithm>
#include <array>
#include <cmath>

// The globe's single-scattering atmosphere worked out in double precision
// from its formulas, beside the programs that draw it: what the shell shows
// along one ray from the camera through the atmosphere, with the scattering
// tuning's default values. Rayleigh and Mie keep scale depths of their own,
// the Rayleigh scale function takes its tunable exponent, and the light
// reaches the eye through the Rayleigh phase 3/4 (1 + cos²) and the Mie phase
// of asymmetry g, cos being the angle between the sun and the way to the camera.
// The optical depth of a sample, the start's plus the sun's minus the
// camera's scale term, is never taken below zero: where the fitted scale
// function fails (rays that pass the globe's night side) the difference can
// go negative, and air that gave back more light than the sun sends would
// light the shell brighter than the sun.
class ScatteringModel
{
public:
    using Vec = std::array<double, 3>;
    using Rgb = std::array<double, 3>;

    explicit ScatteringModel(double radius)
        : m_Inner(0.95 * radius)
        , m_Outer(1.2 * radius)
        , m_Scale(1.0 / (m_Outer - m_Inner))
    {
        for (int c = 0; c < 3; ++c)
            m_InvWaveLength4[c] = 1.0 / std::pow(kWaveLengths[c], 4.0);
    }

    // The colours scattered toward the camera along the ray from camera in
    // the unit direction, through the shell up to where the ray leaves it.
    struct Light
    {
        Rgb rayleigh{};
        Rgb mie{};
        double cosine = 0.0;
    };

    Light Along(const Vec& camera, const Vec& ray, const Vec& toSun) const
    {
        Light light;
        const double b = 2.0 * Dot(camera, ray);
        const double c = Dot(camera, camera) - m_Outer * m_Outer;
        const double root = std::sqrt(std::max(b * b - 4.0 * c, 0.0));
        const double near = std::max(0.5 * (-b - root), 0.0);
        const double far = 0.5 * (-b + root);
        light.cosine = -Dot(toSun, ray);
        if (far <= near)
            return light;
        const Vec start = Add(camera, ray, near);
        const double startAngle = Dot(ray, start) / m_Outer;
        const double rayleighOffset = std::exp(-1.0 / kDepthRayleigh) * ScaleRayleigh(startAngle);
        const double mieOffset = std::exp(-1.0 / kDepthMie) * ScaleMie(startAngle);
        const double step = (far - near) / kSamples;
        for (int sample = 0; sample < kSamples; ++sample)
        {
            const Vec point = Add(start, ray, step * (sample + 0.5));
            const double height = std::sqrt(Dot(point, point));
            const double lightAngle = Dot(toSun, point) / height;
            const double cameraAngle = Dot(ray, point) / height;
            const double depthR = std::exp((m_Inner - height) * m_Scale / kDepthRayleigh);
            const double depthM = std::exp((m_Inner - height) * m_Scale / kDepthMie);
            const double scatterR =
                std::max(rayleighOffset + depthR * (ScaleRayleigh(lightAngle) - ScaleRayleigh(cameraAngle)), 0.0);
            const double scatterM = std::max(mieOffset + depthM * (ScaleMie(lightAngle) - ScaleMie(cameraAngle)), 0.0);
            for (int colour = 0; colour < 3; ++colour)
            {
                const double k = 4.0 * kPi * (kKr * m_InvWaveLength4[colour] + kKm);
                light.rayleigh[colour] += std::exp(-scatterR * k) * depthR * step * m_Scale;
                light.mie[colour] += std::exp(-scatterM * k) * depthM * step * m_Scale;
            }
        }
        for (int colour = 0; colour < 3; ++colour)
        {
            light.rayleigh[colour] *= kKr * kESun * m_InvWaveLength4[colour];
            light.mie[colour] *= kKm * kESun;
        }
        return light;
    }

    static double RayleighPhase(double cosine) { return 0.75 * (1.0 + cosine * cosine); }

    static double MiePhase(double cosine)
    {
        const double g2 = kG * kG;
        return 1.5 * ((1.0 - g2) / (2.0 + g2)) * (1.0 + cosine * cosine) /
               std::pow(1.0 + g2 - 2.0 * kG * cosine, 1.5);
    }

    // The shell's colour on that ray, each channel within 0 to 1.
    Rgb Colour(const Vec& camera, const Vec& ray, const Vec& toSun) const
    {
        const Light light = Along(camera, ray, toSun);
        Rgb colour{};
        for (int c = 0; c < 3; ++c)
            colour[c] = std::clamp(RayleighPhase(light.cosine) * light.rayleigh[c] + MiePhase(light.cosine) * light.mie[c],
                                   0.0, 1.0);
        return colour;
    }

    static double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

private:
    static constexpr double kPi = 3.14159265358979323846;
    static constexpr int kSamples = 9;
    static constexpr double kKr = 0.0025;
    static constexpr double kKm = 0.001;
    static constexpr double kG = -0.95;
    static constexpr double kESun = 30.0;
    static constexpr double kDepthRayleigh = 0.25;
    static constexpr double kDepthMie = 0.1;
    static constexpr double kRayleighExponent = 0.5;
    static constexpr double kWaveLengths[3] = {0.65, 0.57, 0.475};

    static Vec Add(const Vec& a, const Vec& direction, double length)
    {
        return {a[0] + direction[0] * length, a[1] + direction[1] * length, a[2] + direction[2] * length};
    }

    static double Polynomial(double cosine)
    {
        const double x = 1.0 - cosine;
        return (((5.25 * x - 6.80) * x + 3.83) * x + 0.459) * x - 0.00287;
    }

    static double ScaleRayleigh(double cosine)
    {
        return kDepthRayleigh * std::exp(std::pow(std::fabs(Polynomial(cosine)), kRayleighExponent));
    }

    static double ScaleMie(double cosine) { return kDepthMie * std::exp(std::pow(std::fabs(Polynomial(cosine)), 0.75)); }

    double m_Inner;
    double m_Outer;
    double m_Scale;
    Rgb m_InvWaveLength4{};
};
