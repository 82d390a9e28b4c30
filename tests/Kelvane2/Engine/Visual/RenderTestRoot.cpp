#include "RenderTestRoot.h"

#include <TestPaths.h>

#include <OgreResourceGroupManager.h>

RenderTestRoot::RenderTestRoot(unsigned int width, unsigned int height)
    : GLRenderRoot({width, height, false, "Visual test", "Camera"})
{
}

void RenderTestRoot::AddBaseResources()
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.addResourceLocation(TestPaths::SourceDir() + "/resources/Base/Materials", "FileSystem", "General");
    AddFolder(TestPaths::BinDir() + "/Resources/Base/Fonts");
}

bool IsLit(const std::vector<uint8_t>& pixels, unsigned int width, unsigned int x, unsigned int y, uint8_t threshold)
{
    const uint8_t* pixel = &pixels[(size_t(y) * width + x) * 4];
    return pixel[0] > threshold || pixel[1] > threshold || pixel[2] > threshold;
}
