// Tangent companion files: a fixed scene of bump-mapped meshes meets any
// ".tbs" file; the load ends normally or with the engine's exception.
#include "FuzzSceneEngine.h"
#include "FuzzSeedScenes.h"

#include <CSceneLoader.h>

#include <OgreException.h>

#include <cstddef>
#include <cstdint>

namespace
{
class TangentsForAll : public CSceneLoader::Delegate
{
public:
    bool NeedsTangents(const std::string&) override { return true; }
};

// The companion file must exist when the folder joins the resources, or the
// loader never finds it.
void PrepareFolder(const FuzzFolder& folder)
{
    folder.Write("Tangents.SSS", FuzzSeedScenes::TangentScene());
    folder.Write("Tangents.SSS.tbs", std::string());
    folder.AddAsResourceLocation("Tangents");
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSceneEngine& engine = FuzzSceneEngine::Instance();
    static const FuzzFolder folder("tangents");
    static const bool prepared = (PrepareFolder(folder), true);
    (void)prepared;
    folder.Write("Tangents.SSS.tbs", data, size);
    {
        TangentsForAll delegate;
        CSceneLoader loader;
        loader.delegate = &delegate;
        try
        {
            loader.Load(folder.PathOf("Tangents.SSS").c_str(), engine.GetSceneManager());
        }
        catch (const Ogre::Exception&)
        {
        }
        engine.Animate();
    }
    engine.Clear();
    return 0;
}
