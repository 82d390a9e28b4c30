#pragma once

#include "Walks/Fennmarch/SunBillboards.h"
#include "Walks/Fennmarch/UnitShadows.h"
#include "Walks/Primrell/Primrell.h"

#include <memory>
#include <vector>

// The festive variant of the Primrell walk: the same stream, waterfall,
// sounds and birds, plus rabbits in six colours and chicks moved by the Lua
// units, a turning sun with its halo, backgrounds without fog and soft
// shadows of the units projected on the ground. "EnableShadows" is read as
// the engine reads a boolean ("true", "yes", "1", "on" and their opposites;
// anything else, and no option, is off). Set-up on the load thread, the
// frame hooks on the render thread.
class Fennmarch : public Primrell
{
public:
    Fennmarch();
    ~Fennmarch() override;

    bool createScene() override;
    bool LoadScene() override;
    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;
    void InitUnits() override;

    bool AreShadowsEnabled() const { return m_enableShadows; }
    const FennmarchNS::SunBillboards& GetSun() const { return m_sun; }
    // Null with the shadows off.
    const FennmarchNS::UnitShadows* GetShadows() const { return m_shadows.get(); }
    const std::vector<Ogre::Entity*>& GetShadowCasters() const { return m_shadowCasters; }

private:
    // The units' colour picture lights the point-light skin; without it the skin stays as it is.
    void InitUnitColours();
    void InitBackgrounds();
    // Every material's "SceneSize" constant from the values; fixed-function passes take no light.
    void ApplySceneSize();

    FennmarchNS::SunBillboards m_sun;
    bool m_enableShadows = true;
    std::unique_ptr<FennmarchNS::UnitShadows> m_shadows;
    std::vector<Ogre::Entity*> m_shadowCasters;
};
