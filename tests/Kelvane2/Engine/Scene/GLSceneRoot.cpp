#include "GLSceneRoot.h"

#include <CSceneLoader.h>
#include <ManualTextureLoader.h>
#include <MaterialFog.h>
#include <MaterialMetadataStorage.h>

#include <fstream>

GLSceneRoot::GLSceneRoot(unsigned int size) : GLRenderRoot({size, size, true, "Scene test", "TestCamera"})
{
}

GLSceneRoot::~GLSceneRoot()
{
    // The loader is only called while a texture loads, never while the root goes.
    delete ManualTextureLoader::getSingletonPtr();
    CSceneLoader::s_LightBitCounter = 0;
    ClearFogBasePrograms();
    if (MaterialMetadataStorage* metadata = MaterialMetadataStorage::getSingletonPtr())
        metadata->Entries().clear();
}

void WriteTextFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}
