#include "GLSceneRoot.h"

#include <ManualTextureLoader.h>

#include <fstream>

GLSceneRoot::GLSceneRoot(unsigned int size) : GLRenderRoot({size, size, true, "Scene test", "TestCamera"})
{
}

GLSceneRoot::~GLSceneRoot()
{
    delete ManualTextureLoader::getSingletonPtr();
}

void WriteTextFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}
