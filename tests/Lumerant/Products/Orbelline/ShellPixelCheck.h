#pragma once

#include "ScatteringModel.h"

#include <OgreCamera.h>
#include <OgreRay.h>
#include <OgreSphere.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

inline ScatteringModel::Vec ModelVec(const Ogre::Vector3& v)
{
    return {v.x, v.y, v.z};
}

// The pixels of the atmosphere's shell around the globe (the globe hides
// the rest) against the scattering model. The programs work per vertex and
// a pixel shows their values interpolated across a triangle, so a pixel is
// held to what the model gives somewhere within it: its centre and its four
// corners span the expected range.
struct ShellPixelCheck
{
    // Over black, alpha-blended with the brightest channel as alpha (the
    // shell as the globe draws it) rather than written as it is.
    bool blended = false;

    ScatteringModel::Rgb Expected(Ogre::Camera* camera, float u, float v) const
    {
        const Ogre::Ray ray = camera->getCameraToViewportRay(u, v);
        ScatteringModel::Rgb colour = model.Colour(ModelVec(ray.getOrigin()), ModelVec(ray.getDirection()), toSun);
        if (blended)
        {
            const double alpha = std::max({colour[0], colour[1], colour[2]});
            for (double& channel : colour)
                channel *= alpha;
        }
        return colour;
    }

    // Whether the pixel's ray passes the globe, with a pixel's width to spare.
    bool AroundGlobe(Ogre::Camera* camera, unsigned int x, unsigned int y, unsigned int width,
                     unsigned int height) const
    {
        const Ogre::Sphere globe(Ogre::Vector3::ZERO, 1.01f * globeRadius);
        return !camera->getCameraToViewportRay((x + 0.5f) / width, (y + 0.5f) / height).intersects(globe).first;
    }

    // The largest distance of a channel of the drawn pixel (0xRRGGBB) from
    // the model's range over the pixel; the worst so far is kept with its place.
    double Error(Ogre::Camera* camera, unsigned int x, unsigned int y, unsigned int width, unsigned int height,
                 uint32_t drawn)
    {
        const float offsets[5][2] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
        ScatteringModel::Rgb low{1.0, 1.0, 1.0};
        ScatteringModel::Rgb high{0.0, 0.0, 0.0};
        for (const auto& offset : offsets)
        {
            const ScatteringModel::Rgb colour = Expected(camera, (x + offset[0]) / width, (y + offset[1]) / height);
            for (int c = 0; c < 3; ++c)
            {
                low[c] = std::min(low[c], colour[c]);
                high[c] = std::max(high[c], colour[c]);
            }
        }
        double error = 0.0;
        for (int c = 0; c < 3; ++c)
        {
            const double value = ((drawn >> (16 - 8 * c)) & 0xFF) / 255.0;
            const double distance = std::max({low[c] - value, value - high[c], 0.0});
            if (distance > error)
                error = distance;
            if (distance > worst)
            {
                worst = distance;
                std::ostringstream where;
                where << "pixel " << x << ", " << y << " channel " << c << ": drawn " << value << ", the model "
                      << low[c] << " to " << high[c];
                worstPlace = where.str();
            }
        }
        ++compared;
        return error;
    }

    float globeRadius;
    ScatteringModel model;
    ScatteringModel::Vec toSun{};
    double worst = 0.0;
    std::string worstPlace;
    int compared = 0;
};
