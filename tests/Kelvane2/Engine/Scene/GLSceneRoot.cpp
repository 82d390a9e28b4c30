#include "GLSceneRoot.h"

#include <fstream>

GLSceneRoot::GLSceneRoot(unsigned int size) : GLRenderRoot({size, size, true, "Scene test", "TestCamera"})
{
}

void WriteTextFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}
