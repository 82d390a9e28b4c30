#pragma once

#include <GLRenderRoot.h>

#include <OgreRenderWindow.h>

#include <cstdint>
#include <string>
#include <vector>

// A GL render root with one small hidden square window.
class GLSceneRoot : public GLRenderRoot
{
public:
    explicit GLSceneRoot(unsigned int size = 64);
    // Deletes the texture loader that scene loaders made, as the scene
    // application does when its scene ends.
    ~GLSceneRoot();

    using GLRenderRoot::ReadPixels;
    // The window's pixels.
    std::vector<uint8_t> ReadPixels() const { return ReadPixels(GetWindow()); }
};

// Writes text to path (a test fixture).
void WriteTextFile(const std::string& path, const std::string& text);
