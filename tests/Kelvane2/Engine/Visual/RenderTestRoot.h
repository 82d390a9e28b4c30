#pragma once

#include <GLRenderRoot.h>

#include <OgreRenderWindow.h>

#include <cstdint>
#include <vector>

// A GL render root with one visible window, for the visual building blocks.
class RenderTestRoot : public GLRenderRoot
{
public:
    RenderTestRoot(unsigned int width = 256, unsigned int height = 96);

    // The base materials of the source tree and the fonts the build writes.
    void AddBaseResources();
    std::vector<uint8_t> ReadWindowPixels() const { return ReadPixels(GetWindow()); }
};

// Whether a pixel of a read-back picture (red, green, blue, alpha bytes) is lit.
bool IsLit(const std::vector<uint8_t>& pixels, unsigned int width, unsigned int x, unsigned int y,
           uint8_t threshold = 64);
