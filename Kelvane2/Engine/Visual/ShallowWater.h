#pragma once

#include "CWaterfallPond.h"
#include "PoseUpdater.h"

#include <CTuningControlListener.h>

#include <OgreFrameListener.h>
#include <OgrePlane.h>
#include <OgrePrerequisites.h>
#include <OgreSharedPtr.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

class CRandomBlur;

// Turns one water entity into a reflecting and refracting surface: the
// registered objects above the water are drawn mirrored into a reflection
// texture (optionally blurred), those below it into a refraction texture, and
// an embedded CWaterfallPond carries the water material, its tuning, the bump
// animation and the depth texture. Quality 0 shows a simpler water entity
// instead, 1 and 2 use the "Low" and "Hi" parameter variants, whose texture
// sizes are cut to the largest window picture, at Initialize and again at the
// start of a frame when that picture has grown or shrunk since (a resized
// window): the textures are then made again and handed on. Owns the
// textures' handles, the blurs and the substitute materials' records; the
// render textures, substitutes and the two visibility flags it takes stay
// with the engine and the scene application. Scene thread (load, then render).
//
// Split by concern: ShallowWater.cpp (set-up), ShallowWaterRender.cpp (the
// reflection and refraction passes and the frame hand-over).
class ShallowWater : public CTuningControlListener, public Ogre::FrameListener
{
public:
    // A registered object and, per sub-entity, the material it had and the
    // cheaper one it is drawn with here (both empty when it has none).
    struct ObjectRecord
    {
        Ogre::Entity* entity = nullptr;
        std::vector<Ogre::MaterialPtr> materials;
        std::vector<Ogre::MaterialPtr> substitutes;
    };

    ShallowWater();
    ~ShallowWater() override;

    ShallowWater(const ShallowWater&) = delete;
    ShallowWater& operator=(const ShallowWater&) = delete;

    // The water plane and the reflection's clip plane from the water entity.
    void UpdateWaterPlane();
    // Makes the textures, blurs and tuning links of the quality set before;
    // drops to quality 0 when the engine refuses the render textures (once
    // retried at quality 2). Always true.
    bool Initialize(Ogre::SceneManager* sceneManager, TuningControl& tuning, const std::string& prefix);
    // Drawn into the reflection (when the mirrored camera sees it).
    void AddReflectedObject(Ogre::Entity* entity);
    // Drawn into the refraction (when the camera sees it) and the depth texture;
    // opaque objects before transparent ones.
    void AddRefractedObject(Ogre::Entity* entity);

    // Per frame, at quality above 0, with the scene camera: draw the textures
    // while the camera sees the water entity; they keep the last ones else.
    void RenderReflection(Ogre::Camera* camera);
    void RenderRefraction(Ogre::Camera* camera);
    // Per frame: hands the (blurred) reflection to the water surface and
    // updates it; nothing at quality 0; no new blur while the water surface's
    // camera does not see it. True.
    bool Update();
    // Fits the textures to the window picture (see above), before any render
    // target of the frame is drawn.
    bool frameStarted(const Ogre::FrameEvent& event) override;

    CWaterfallPond& GetWaterSurface() { return m_Pond; }
    uint32_t GetReflectionFlag() const { return m_ReflectionFlag; }
    uint32_t GetRefractionFlag() const { return m_RefractionFlag; }
    const Ogre::TexturePtr& GetReflectionTexture() const { return m_ReflectionTexture; }
    const Ogre::TexturePtr& GetRefractionTexture() const { return m_RefractionTexture; }
    CRandomBlur* GetReflectionBlur() const { return m_ReflectionBlur.get(); }
    const std::vector<ObjectRecord>& GetReflectedObjects() const { return m_Reflected; }
    const std::list<ObjectRecord>& GetRefractedObjects() const { return m_Refracted; }
    const Ogre::Plane& GetWaterPlane() const { return m_WaterPlane; }
    const Ogre::Plane& GetReflectionClipPlane() const { return m_ReflectionClipPlane; }

    // Set by the owner before Initialize.
    int quality = 2;
    Ogre::Entity* waterEntity = nullptr;
    Ogre::Entity* simpleWaterEntity = nullptr;
    Ogre::TexturePtr environmentTexture;
    Ogre::TexturePtr bumpTexture;
    Ogre::TexturePtr specularTexture;
    bool refraction = true;

private:
    struct TextureSize
    {
        unsigned int width;
        unsigned int height;
    };

    void ReadTextureSizes(const std::string& prefix);
    // The size the values ask for.
    TextureSize ReadSize(const std::string& name) const;
    // The asked size, but no larger than the largest window picture.
    static TextureSize Fitted(const TextureSize& asked);
    bool CreateRenderTextures();
    Ogre::TexturePtr CreateTexture(const std::string& prefix, const TextureSize& asked, uint32_t flag) const;
    // Makes the texture again when the fitted size differs; true when it did.
    bool RefitTexture(Ogre::TexturePtr& texture, const std::string& prefix, const TextureSize& asked,
                      uint32_t flag) const;
    std::unique_ptr<CRandomBlur> CreateBlur(const std::string& name, const Ogre::TexturePtr& source);
    ObjectRecord BuildObjectRecord(Ogre::Entity* entity) const;
    bool InView(const Ogre::Camera* camera) const;
    void DrawRecord(const ObjectRecord& record, Ogre::Viewport* viewport, const Ogre::Affine3& view,
                    const Ogre::Matrix4& projection, bool uncullMirrored);

    uint32_t m_ReflectionFlag;
    uint32_t m_RefractionFlag;
    Ogre::SceneManager* m_SceneManager = nullptr;
    CWaterfallPond m_Pond;
    // The sizes the values ask for.
    TextureSize m_ReflectionSize{1024, 1024};
    TextureSize m_RefractionSize{1024, 1024};
    TextureSize m_DepthSize{512, 512};
    TextureSize m_SpecularSize{1024, 1024};
    Ogre::TexturePtr m_ReflectionTexture;
    Ogre::TexturePtr m_RefractionTexture;
    std::unique_ptr<CRandomBlur> m_ReflectionBlur;
    std::unique_ptr<CRandomBlur> m_SpecularBlur;
    Ogre::TexturePtr m_HandedReflection;
    std::vector<ObjectRecord> m_Reflected;
    std::list<ObjectRecord> m_Refracted;
    PoseUpdater m_Poses;
    Ogre::Plane m_WaterPlane;
    Ogre::Plane m_ReflectionClipPlane;
    float m_ClipPlaneShift = 0.0f;
    std::string m_SmoothPrefix;
};
