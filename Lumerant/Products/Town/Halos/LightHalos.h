#pragma once

#include "Town/Halos/HaloGroup.h"

#include <CTuningControlListener.h>

#include <OgreMaterial.h>
#include <OgreTexture.h>

#include <map>
#include <memory>
#include <string>

namespace Town3D
{
class StaticBatchMesh;

// The glow of a town's lamps: marker nodes named "<prefix>_<group>_<digits>"
// become one mesh of camera-facing quads, one per marker, drawn with
// "InstHalos" and "Light_halo01.png", each group coloured and sized by its
// tuning values ("<prefix>.<group>.color.r" .. ".a", ".size", ".shift",
// ".unityDistance", read once). The markers are destroyed. Init runs once on
// the load thread; the mesh never changes afterwards.
class LightHalos : public CTuningControlListener
{
public:
    LightHalos();
    ~LightHalos() override;

    // Once: later calls do nothing. A scene without markers gets no mesh.
    void Init(Ogre::SceneManager* sceneManager, TuningControl& tuning, std::string prefix);

    const std::map<std::string, HaloGroup>& GetGroups() const { return m_Groups; }
    // Null before Init or without markers.
    const StaticBatchMesh* GetMesh() const { return m_Mesh.get(); }

    // Bytes per halo vertex: position, colour bytes, corner, look.
    static constexpr size_t kVertexSize = 36;

private:
    // Collects the markers into their groups; answers the matched nodes.
    std::vector<Ogre::SceneNode*> CollectMarkers(const std::string& prefix);
    void ReadGroupParameters(const std::string& prefix);
    void PrepareMaterial();
    void BuildMesh(size_t haloCount);

    std::map<std::string, HaloGroup> m_Groups;
    Ogre::SceneManager* m_SceneManager = nullptr;
    std::unique_ptr<StaticBatchMesh> m_Mesh;
    Ogre::TexturePtr m_Texture;
    Ogre::MaterialPtr m_Material;
};
}
