#pragma once

#include "Garden/Garden/GardenBase.h"

#include <map>
#include <memory>
#include <string>

class CShadowVolumes;
class LeafFall;

namespace Garden
{
class CLeavesFlow;
}

// The Petalune garden: shaded corners ("Shadow_Box<n>" volumes, group 0,
// tuned as "ShadowVolumes.MinFactor_01" and "ShadowVolumes.FadeTime_01")
// that darken the fish and the stream's leaves passing through them, leaves
// falling over the areas "Leaffall_<area><n>" (models "Leaf_<area><n>"), and
// a stream of leaves from "Leafstream_start01"/"02" to "Leafstream_end01".
// Its waterfall refracts little ("Waterfall.RefractIntensity" 0.03 whatever
// the values say).
class Petalune : public Garden::GardenBase
{
public:
    Petalune();
    ~Petalune() override;

    bool LoadScene() override;
    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;

    const std::shared_ptr<CShadowVolumes>& GetShadowVolumes() const { return m_shadowVolumes; }
    const std::map<std::string, std::shared_ptr<LeafFall>>& GetLeafFalls() const { return m_leafFalls; }
    const std::shared_ptr<Garden::CLeavesFlow>& GetLeavesFlow() const { return m_leavesFlow; }

private:
    void InitShadowVolumesControl();
    void InitFishShadows();
    void InitLeafFall();
    void InitLeavesFlow();

    std::shared_ptr<CShadowVolumes> m_shadowVolumes;
    std::map<std::string, std::shared_ptr<LeafFall>> m_leafFalls;
    std::shared_ptr<Garden::CLeavesFlow> m_leavesFlow;
};
