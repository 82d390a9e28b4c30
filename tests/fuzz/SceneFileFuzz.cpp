// Scene files, parsed and loaded into a scene without a GPU and then
// animated: whatever a file holds, the load ends normally or with the
// engine's exception, and the scene it leaves can be shown.
#include "FuzzSceneEngine.h"

#include <CSceneLoader.h>

#include <OgreException.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSceneEngine& engine = FuzzSceneEngine::Instance();
    engine.GetFolder().Write("Fuzz.SSS", data, size);
    {
        CSceneLoader loader;
        try
        {
            loader.Load(engine.GetFolder().PathOf("Fuzz.SSS").c_str(), engine.GetSceneManager());
        }
        catch (const Ogre::Exception&)
        {
        }
        engine.Animate();
    }
    engine.Clear();
    return 0;
}
