#pragma once

#include "Walks/Fennmarch/BillBoard.h"

#include <LocalClock.h>

#include <memory>

class CTuningControlListener;

namespace FennmarchNS
{
// The festive walk's sun at the node "Dummy_sun01": a disc ("Sun.dds") and
// a larger halo ("Sun_halo01.dds"), both turning slowly about the view axis
// and faded by one factor. Sizes, speeds and the factor ("Sun.Size",
// "Sun.AngleSpeed", "Sun.HaloSize", "Sun.HaloAngleSpeed", "Sun.AlphaFactor",
// default 0) are read once per process. Without the node there is no sun.
// Made on the load thread, updated on the render thread.
class SunBillboards
{
public:
    void Init(Ogre::SceneManager* sceneManager);
    void Update(CTuningControlListener& tuning, Ogre::Camera* camera);

    BillBoard* Sun() const { return m_sun.get(); }
    BillBoard* Halo() const { return m_sunHalo.get(); }

private:
    LocalClock m_sunTimer;
    std::shared_ptr<BillBoard> m_sun;
    std::shared_ptr<BillBoard> m_sunHalo;
};
}
