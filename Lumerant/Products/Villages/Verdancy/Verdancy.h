#pragma once

#include "Villages/Base/VillageBase.h"
#include "Villages/Verdancy/CYacht.h"

#include <CRandomSelector.h>

#include <string>

// The lake village: the village order on "Verdancy.SSS" with its own music,
// glass and water that look the environment up unturned, wet stone that
// mirrors it (the six wet materials made from "Village/Wet", each with its
// fresnel strengths below "Scene.units_sss.Materials.<name>_01."), an opaque
// spruce, the option "EnableSunRays", and one yacht at a time sailing one of
// eight routes, the next one drawn after a pause. Set-up on the load thread,
// the yachts on the render thread.
class Verdancy : public VillageBase
{
public:
    // The wet materials, in the order they are made.
    static const char* const kWetMaterials[6];

    Verdancy();
    ~Verdancy() override;

    bool createScene() override;
    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;

    bool AreSunRaysEnabled() const { return m_SunRaysEnabled; }
    const std::vector<CYacht>& GetYachts() const { return m_yachts.m_Items; }
    // The yacht that sails (or waits) now; null before set-up.
    const CYacht* GetCurrentYacht() const { return m_currentYacht; }

    // The fresnel strengths of a wet material's fragment program ("fresnelParams").
    static void SetFresnelParameters(const std::string& material, float power, float least, float factor);

protected:
    void InitYachts();
    // The next yacht: one of the least used, not the one that just sailed.
    // A yacht of the last trip still in view leaves the water first.
    void StartNextYacht();

    // The eight yachts; the list never grows after set-up, so the pointers
    // into it and the yachts' own links stay valid.
    CRandomSelector<CYacht> m_yachts;
    CYacht* m_currentYacht = nullptr;
};
