#pragma once

#include <GLRenderRoot.h>

#include <OgreRenderWindow.h>

#include <cstdint>
#include <string>
#include <vector>

// A GL render root with one small hidden square window. When it goes it also
// lets go of what the scene code keeps per process and an application would
// release with its scene (the scene loader's texture loader and light bits,
// the fog base programs), and forgets the material metadata, so that the next
// test of the process starts from nothing.
class GLSceneRoot : public GLRenderRoot
{
public:
    explicit GLSceneRoot(unsigned int size = 64);
    ~GLSceneRoot();

    using GLRenderRoot::ReadPixels;
    // The window's pixels.
    std::vector<uint8_t> ReadPixels() const { return ReadPixels(GetWindow()); }
};

// Writes text to path (a test fixture).
void WriteTextFile(const std::string& path, const std::string& text);
