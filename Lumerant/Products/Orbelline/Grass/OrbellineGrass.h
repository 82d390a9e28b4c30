#pragma once

#include <CTuningControlListener.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Ogre
{
class SceneManager;
}

namespace Orbelline3D
{
class COrbellineGrassArea;

// The grass of the globe's land regions: one area per region, and the
// grass cache that holds their cells for later runs.
class COrbellineGrass : public CTuningControlListener
{
public:
    COrbellineGrass(TuningControl* tuning, Ogre::SceneManager* sceneManager);
    ~COrbellineGrass() override;

    COrbellineGrass(const COrbellineGrass&) = delete;
    COrbellineGrass& operator=(const COrbellineGrass&) = delete;

    // Every cell of every area, as it is now.
    void SetRenderQueueGroup(uint8_t group);
    // Writes the grass cache at once (atomically); a failure is logged and
    // leaves any older file as it was.
    bool SaveInstances(const std::string& path) const;
    // Makes one area per record of a cache; false, with nothing made, for a
    // file that is not a cache of this version. A record cut short, or more
    // records than the file can hold, raises before any area is kept. The
    // textures the areas load go into resourceGroup.
    bool LoadInstances(const uint8_t* data, size_t size, const std::string& source,
                       const std::string& resourceGroup);

    TuningControl* GetTuningControl() const { return m_TuningControl; }
    Ogre::SceneManager* GetSceneManager() const { return m_SceneManager; }

    // Owned, in creation order.
    std::vector<COrbellineGrassArea*> m_Areas;
    bool m_bVisible = true;

    static constexpr uint32_t kCacheVersion = 2;
    static constexpr uint32_t kHeaderSize = 16;
    // An area record without cells: three empty names and a cell count.
    static constexpr uint32_t kSmallestAreaRecord = 16;

private:
    Ogre::SceneManager* m_SceneManager;
};
}
