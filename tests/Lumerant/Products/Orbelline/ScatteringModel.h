#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

// The globe's single-scattering atmosphere worked out in double precision
// from its formulas, beside the programs that draw it: what the shell shows
// along one ray from the camera through the atmosphere, and what the air
// between the camera and a point of the surface adds to it, with the
// scattering tuning's default values unless told otherwise. Rayleigh and Mie keep scale depths of their own,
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

    // The air between two radii (factors of the globe's) and its scattering
    // constants; by default the atmosphere shell's.
    struct Air
    {
        double innerFactor = 0.95;
        double outerFactor = 1.2;
        double kr = 0.0025;
        double km = 0.001;
        double eSun = 30.0;
    };

    explicit ScatteringModel(double radius)
        : ScatteringModel(radius, Air{})
    {
    }

    ScatteringModel(double radius, const Air& air)
        : m_Air(air)
        , m_Inner(air.innerFactor * radius)
        , m_Outer(air.outerFactor * radius)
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
        const auto [near, far] = Crossings(camera, ray);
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
            Gather(light, scatterR, scatterM, depthR, depthM, step);
        }
        Brighten(light);
        return light;
    }

    // The light scattered toward the camera on the way from it to a point
    // of the globe's surface: the optical depths of every sample taken with
    // the light's and the camera's angles at the point.
    Light Toward(const Vec& camera, const Vec& point, const Vec& toSun) const
    {
        Light light;
        const Vec way = {point[0] - camera[0], point[1] - camera[1], point[2] - camera[2]};
        const double distance = std::sqrt(Dot(way, way));
        const Vec ray = {way[0] / distance, way[1] / distance, way[2] / distance};
        light.cosine = -Dot(toSun, ray);
        const double near = Crossings(camera, ray).first;
        if (distance <= near)
            return light;
        const Vec start = Add(camera, ray, near);
        const double height = std::sqrt(Dot(point, point));
        const double cameraAngle = -Dot(ray, point) / height;
        const double lightAngle = Dot(toSun, point) / height;
        const double step = (distance - near) / kSamples;
        for (int sample = 0; sample < kSamples; ++sample)
        {
            const Vec at = Add(start, ray, step * (sample + 0.5));
            const double sampleHeight = std::sqrt(Dot(at, at));
            const double depthR = std::exp((m_Inner - sampleHeight) * m_Scale / kDepthRayleigh);
            const double depthM = std::exp((m_Inner - sampleHeight) * m_Scale / kDepthMie);
            const double scatterR = std::max(depthR * (ScaleRayleigh(lightAngle) + ScaleRayleigh(cameraAngle)) -
                                                 std::exp(-1.0 / kDepthRayleigh) * ScaleRayleigh(cameraAngle),
                                             0.0);
            const double scatterM = std::max(depthM * (ScaleMie(lightAngle) + ScaleMie(cameraAngle)) -
                                                 std::exp(-1.0 / kDepthMie) * ScaleMie(cameraAngle),
                                             0.0);
            Gather(light, scatterR, scatterM, depthR, depthM, step);
        }
        Brighten(light);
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
    static constexpr double kG = -0.95;
    static constexpr double kDepthRayleigh = 0.25;
    static constexpr double kDepthMie = 0.1;
    static constexpr double kRayleighExponent = 0.5;
    static constexpr double kWaveLengths[3] = {0.65, 0.57, 0.475};

    // Near and far distances along the unit ray from the start to the outer sphere.
    std::pair<double, double> Crossings(const Vec& start, const Vec& ray) const
    {
        const double b = 2.0 * Dot(start, ray);
        const double c = Dot(start, start) - m_Outer * m_Outer;
        const double root = std::sqrt(std::max(b * b - 4.0 * c, 0.0));
        return {std::max(0.5 * (-b - root), 0.0), 0.5 * (-b + root)};
    }

    // One sample's share, light that the sample's air scatters and that
    // reaches the camera through the optical depths.
    void Gather(Light& light, double scatterR, double scatterM, double depthR, double depthM, double step) const
    {
        for (int colour = 0; colour < 3; ++colour)
        {
            const double k = 4.0 * kPi * (m_Air.kr * m_InvWaveLength4[colour] + m_Air.km);
            light.rayleigh[colour] += std::exp(-scatterR * k) * depthR * step * m_Scale;
            light.mie[colour] += std::exp(-scatterM * k) * depthM * step * m_Scale;
        }
    }

    // The gathered air times the sun's brightness for each kind of scattering.
    void Brighten(Light& light) const
    {
        for (int colour = 0; colour < 3; ++colour)
        {
            light.rayleigh[colour] *= m_Air.kr * m_Air.eSun * m_InvWaveLength4[colour];
            light.mie[colour] *= m_Air.km * m_Air.eSun;
        }
    }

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

    Air m_Air;
    double m_Inner;
    double m_Outer;
    double m_Scale;
    Rgb m_InvWaveLength4{};
};
