#pragma once

#include <CTuningControlListener.h>

#include <OgreMaterial.h>
#include <OgreMatrix4.h>
#include <OgrePlane.h>
#include <OgrePrerequisites.h>
#include <OgreFrameListener.h>
#include <OgreRenderTargetListener.h>
#include <OgreTexture.h>
#include <OgreVector.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CRandomBlur;
class EntityListFile;

// Frozen water that mirrors the scene: every frame in which the scene camera
// sees an entity of the ice materials that is not hidden, the camera,
// mirrored in a horizontal plane, draws the objects of "refl_list.txt"
// (marked with a visibility bit of their own) and, at the far plane, the
// skyboxes into a render texture; a blur of it goes to the "Reflection" unit of the ice
// materials, which are remade from a template and tied to tuning. Out of view
// the texture and its blur keep their last picture; before the first one the
// unit shows the mirror's clear black. The texture is as large
// as the setup asks, but no larger than the window the camera serves, and
// made again at the start of a frame when that window's picture has grown
// or shrunk since (a resized window). The
// reflection is squeezed by "Ice.Bump.ProjectionScale.x/y/z", read at the
// first reflection of the process (0 each when missing). A 0 on any axis
// flattens the reflection: the texture then keeps its clear colour.
// Yulemont's and Drifthollow's ice differ only in the setup. The scene
// calls Create while it sets up; the engine then updates the texture with
// the render textures of each frame. Owns the texture, the blur and the bit.
// Scene thread (load, then render).
class PlanarIceReflection : public CTuningControlListener,
                            public Ogre::RenderTargetListener,
                            public Ogre::FrameListener
{
public:
    // A shader constant of each ice material that follows one to four parameters.
    struct ConstantLink
    {
        std::vector<std::string> parameters;
        std::string constant;
        bool vertex = false;
        // The constant's value from the parameters' values (unused ones 0).
        std::function<Ogre::Vector4(const std::array<float, 4>&)> value;
    };

    struct Setup
    {
        // Distinguishes the process-wide projection scales of the scenes.
        std::string name;
        std::vector<std::string> materials;
        // Only the first of the materials that exists becomes ice; without
        // any, Create makes nothing (no texture, blur, links or plane).
        bool firstMaterialOnly = false;
        std::string materialTemplate;
        // The largest side of the mirror texture.
        int textureSize = 512;
        // The plane has the normal (0, 0, 1) and passes through this node (the origin without it).
        std::string planeNode;
        // "Ice.BlurFactor" (a total) instead of "Ice.Reflection.Blur.Disp"
        // (0.01), ".StepNum" (8) and ".IterNum" (2); read once.
        bool blurByFactor = false;
        std::vector<ConstantLink> links;
        // Remade from the iceberg template, their "FresnelParams" tied to
        // icebergPrefix + name + ".FresnelPow", ".MinReflect", ".ReflectFactor"
        // (every space of the name an underscore).
        std::vector<std::string> icebergMaterials;
        std::string icebergTemplate;
        std::string icebergPrefix;

        static Setup Yulemont();
        // The one material "XRIce", at most 512 pixels up to hardware group 1, else 1024.
        static Setup Drifthollow(int hardwareGroup);
    };

    PlanarIceReflection();
    ~PlanarIceReflection() override;

    PlanarIceReflection(const PlanarIceReflection&) = delete;
    PlanarIceReflection& operator=(const PlanarIceReflection&) = delete;

    // camera: the scene camera; skyboxes: drawn at the far plane of every reflection.
    void Create(Ogre::SceneManager* sceneManager, Ogre::Camera* camera, TuningControl* tuning,
                const std::vector<Ogre::Entity*>& skyboxes, const Setup& setup);

    // Marks the entities of "refl_list.txt" that exist now: a scene that
    // makes listed objects after Create (its walkers) calls it once more.
    void MirrorListedEntities();

    // The scene's camera changed: the mirror follows the new one.
    void SetCamera(Ogre::Camera* camera);

    const Ogre::TexturePtr& GetTexture() const { return m_Texture; }
    const std::vector<Ogre::MaterialPtr>& GetMaterials() const { return m_Materials; }
    const Ogre::Plane& GetPlane() const { return m_Plane; }
    uint32_t GetVisibilityFlag() const { return m_Flag; }
    const CRandomBlur* GetBlur() const { return m_Blur.get(); }

    void preRenderTargetUpdate(const Ogre::RenderTargetEvent& event) override;
    void postRenderTargetUpdate(const Ogre::RenderTargetEvent& event) override;
    // Fits the texture to the window's picture (see above), before any
    // render target of the frame is drawn.
    bool frameStarted(const Ogre::FrameEvent& event) override;

private:
    void MirrorListed(const EntityListFile& list);
    // The mirror texture as large as asked, but no larger than the camera's window picture; false when refused.
    bool MakeTexture(unsigned askedSide);
    // Unhooks the texture and gives it back to the texture manager.
    void RemoveTexture(const Ogre::TexturePtr& texture);
    // Keeps the entities of which a sub-entity wears one of the ice materials.
    void FindIceEntities();
    // Some ice entity that is not hidden reaches into the camera's view.
    bool IceInView() const;
    void SetUpBlur(bool byFactor);
    void AddIceMaterial(const std::string& name, const Setup& setup);
    void Link(const ConstantLink& link, const Ogre::MaterialPtr& material);
    void AddIceberg(const std::string& name, const Setup& setup);
    void DrawSkyboxes(Ogre::Viewport* viewport, const Ogre::Matrix4& scale);
    // The setup's projection scale of this process, read at its first use.
    Ogre::Vector3 ProcessScale();

    std::string m_Name;
    Ogre::SceneManager* m_SceneManager = nullptr;
    Ogre::Camera* m_Camera = nullptr;
    std::vector<Ogre::Entity*> m_Skyboxes;
    Ogre::TexturePtr m_Texture;
    // The side the setup asked for.
    unsigned m_AskedSide = 0;
    std::unique_ptr<CRandomBlur> m_Blur;
    std::vector<Ogre::MaterialPtr> m_Materials;
    std::vector<Ogre::Entity*> m_IceEntities;
    Ogre::Plane m_Plane;
    uint32_t m_Flag = 0;
    // Whether this frame's reflection is drawn (the ice is in view).
    bool m_Drawing = false;
    // Whether it mirrors (the scale is not flat).
    bool m_Mirroring = false;
    bool m_SavedCustomProjection = false;
    Ogre::Matrix4 m_SavedProjection;
};
