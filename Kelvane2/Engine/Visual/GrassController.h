#pragma once

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class CUnitSurface;
class GrassPatch;

// The grass of a scene. Finds the ground objects "Grass_Surface01", "02", ...
// and the grass models "Grass_Sample01", "02", ... (each run stops at the first
// missing number), hides the samples (and the surfaces unless
// "<prefix>.Generation.<surface>.ShowSurface" is set), grows a GrassPatch for
// every pair switched on by "<prefix>.Generation.<surface>.<sample>" with the
// generation parameters of the chosen quality level (0..4), and links the
// waves, lighting, "Ambient.Grass" colour and draw distance to all patches.
// Owns the patches and the cache of ground height fields. Built completely by
// the constructor on the scene's load thread; the scene calls
// GrassPatch::Update of every patch once per frame.
class GrassController : public CTuningControlListener
{
public:
    GrassController(Ogre::SceneManager* sceneManager, TuningControl* tuning, const std::string& prefix, int quality);
    ~GrassController() override;

    void CreateGrass(int quality);
    // Declares the generation parameters of the five quality levels of a pair.
    void AddQualityParameters(const std::string& pairName);
    // Grows one sample (at 1-based position samplePosition) over one surface;
    // nothing above quality 4 or when the patch cannot grow.
    void CreateGrassPatch(Ogre::Entity* surface, Ogre::Entity* sample, int samplePosition,
                          const std::string& heightMapName, int quality);
    void AddToTuning();
    // Gives every grass material the alpha-rejection value of "<prefix>.AlphaRef.<sample>".
    void ApplyAlphaRef();
    // Recolours every patch until one of the "Ambient.Grass" channels changes again.
    void SetColourFactor(const Ogre::Vector4& colour);

    // The cached height field of a ground object: loaded from "<object>.bin"
    // when that was made from the object's present mesh, else generated with
    // the given cell counts; null, logged and not cached when neither works.
    CUnitSurface* GetSurface(Ogre::Entity* surface, int widthCells, int heightCells);

    const std::vector<std::unique_ptr<GrassPatch>>& GetPatches() const { return m_Patches; }
    const std::vector<Ogre::Entity*>& GetSurfaces() const { return m_Surfaces; }
    const std::vector<Ogre::Entity*>& GetSamples() const { return m_Samples; }
    int GetQuality() const { return m_Quality; }

private:
    struct SurfaceCacheEntry
    {
        std::unique_ptr<CUnitSurface> surface;
        int widthCells;
        int heightCells;
    };

    // The entities "<format with n>" for n = 1, 2, ... up to the first gap.
    std::vector<Ogre::Entity*> FindNumbered(const char* format) const;
    // Runs change on every patch, then sends its parameters.
    template <typename Change>
    void ChangePatches(Change change);

    int m_Quality = 0;
    std::string m_Prefix;
    Ogre::SceneManager* m_SceneManager;
    // Declared before the patches, which use the height fields: destroyed after them.
    std::map<Ogre::Entity*, SurfaceCacheEntry> m_SurfaceCache;
    std::vector<std::unique_ptr<GrassPatch>> m_Patches;
    std::vector<Ogre::Entity*> m_Surfaces;
    std::vector<Ogre::Entity*> m_Samples;
};
