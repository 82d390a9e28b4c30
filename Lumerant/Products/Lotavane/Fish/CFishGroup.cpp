#include "Lotavane/Fish/CFishGroup.h"

#include "Lotavane/Fish/CFishObjectControl.h"

#include <functional>
#include <map>

namespace Lotavane3D
{
namespace
{
// The size of the pond's koi: a 150 x 51 x 101 model scaled by 0.4.
const Ogre::Vector3 kKoiSize(60.0f, 20.4f, 40.4f);
}

CFishGroup::CFishGroup(Ogre::SceneManager* sceneManager, CAquaVolume* groupVolume, CAquaSystem* aquaSystem,
                       const TFishGoalSettings& goalSettings, int fishCount)
    : volume(groupVolume)
{
    goalSelector.SetSettings(goalSettings);
    const int count = std::max(fishCount, 0);
    waveSources.resize(3 * static_cast<size_t>(count));
    for (int id = 1; id <= count; ++id)
    {
        TFishWaveSource* sources = &waveSources[3 * static_cast<size_t>(id - 1)];
        for (int type = 0; type < 3; ++type)
            sources[type].type = type;
        koi.push_back(std::make_unique<CKoiFish>(volume, &goalSelector, kKoiSize, static_cast<unsigned int>(id),
                                                 sceneManager, aquaSystem, sources));
    }
}

void CFishGroup::Update()
{
    for (auto& fish : koi)
        fish->Update();
    // The highest koi draws without bias, each lower one a little further back.
    std::map<float, CKoiFish*, std::greater<float>> byHeight;
    for (auto& fish : koi)
        byHeight.emplace(fish->Head().position.z, fish.get());
    int k = 0;
    for (auto& [height, fish] : byHeight)
        fish->ObjectControl().SetDepthBias(static_cast<float>(k++) * 0.001f);
}
}
