#pragma once

#include "Common/Shadows/ShadowPassInputs.h"

#include <CTuningControlListener.h>

#include <OgreColourValue.h>
#include <OgreCommon.h>
#include <OgreMaterial.h>
#include <OgreMatrix4.h>
#include <OgrePixelFormat.h>
#include <OgrePrerequisites.h>
#include <OgreTexture.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CRandomBlur;

namespace Ogre
{
class RenderQueue;
}

// A caster of projected shadows: its entities and how strongly they shade
// this frame, 0 to 1 (a weaker caster is drawn nearer the clear grey); a
// strength below 0 skips the caster. Without a strength function: 1.
struct ProjectedShadowCaster
{
    std::vector<Ogre::Entity*> entities;
    std::function<float()> strength;
};

// Soft shadows without the engine's shadow techniques: the casters are drawn
// flat in a shadow colour, as a shadow camera of the scene sees them, into a
// render texture cleared to grey (0.5, 0.5, 0.5, 1) — with
// the first pass of "Shadow", or of "ShadowSkinning" for hardware-skinned
// entities, its ambient colour the caster's colour. The texture, blurred when
// the pass has a blur, is what ProjectedShadowReceivers project onto copies
// of the receiving objects ("ProjShadowSolid": grey leaves the surface as it
// is, darker darkens it). Made while the scene is built (load thread); the
// drawing and the links run on the render thread.
class ProjectedShadowPass : public CTuningControlListener
{
public:
    struct Settings
    {
        // The scene's shadow camera.
        std::string camera = "Cam_shadow01";
        // prefix + "CameraFov" (vertical field of view) and prefix +
        // "AspectRatio" are linked to the camera; empty: no links. A value of
        // 0 or below is ignored (it would make the projection degenerate).
        std::string cameraPrefix = "Shadow.";
        bool fovInDegrees = false;
        // "Shadow.ProjCamera.OrthoWidth" and ".OrthoHeight" (defaults: the
        // camera's orthographic window) linked to its orthographic window.
        bool linkOrthoWindow = false;
        // Clip distances given to the camera; below 0: its own.
        float nearClip = -1.0f;
        float farClip = -1.0f;
        // texturePrefix + "Width" and "Height", read once (default defaultSize),
        // truncated; sizes that are no power of two make no texture.
        std::string texturePrefix = "Shadow.Texture.";
        float defaultSize = 0.0f;
        // A format the render system cannot render into becomes R8G8B8, or
        // X8R8G8B8 or A8R8G8B8 where it cannot render into that either.
        Ogre::PixelFormat format = Ogre::PF_R8G8B8;
        // A blur of the texture with blurPrefix + "ResultTextureSize" (read
        // once) and blurPrefix + "TotalBlur" (read once, or linked).
        bool blur = true;
        bool linkTotalBlur = false;
        std::string blurPrefix = "Shadow.Blur.";
        // The caster colour, colourPrefix + "R", "G" and "B" (default 0), is
        // read once per process and scope (ReadOncePerProcess). A family sets
        // the scope to its own name: families of one playlist that kept the
        // default would all draw in the colour of the first one played.
        std::string colourPrefix = "Shadow.Color.";
        std::string colourScope = "ProjectedShadows";
        // A caster of strength F is drawn in grey × (1 − F) + colour × F.
        float fadeGrey = 0.5f;
        // Entities that are not visible cast nothing.
        bool skipHiddenEntities = false;
    };

    // The picture's clear: a receiver shaded by it looks as it would unshaded.
    static const Ogre::ColourValue kClearGrey;

    // sceneCamera: the camera of the texture's own viewport (the drawing uses
    // the shadow camera's matrices). Without the shadow camera, the materials
    // "Shadow", "ShadowSkinning" and "ProjShadowSolid" or a texture the
    // shadows are off: one log line, IsActive false, and every frame does nothing.
    ProjectedShadowPass(Ogre::SceneManager* sceneManager, Ogre::Camera* sceneCamera, TuningControl* tuning,
                        const Settings& settings);
    ~ProjectedShadowPass() override;
    ProjectedShadowPass(const ProjectedShadowPass&) = delete;
    ProjectedShadowPass& operator=(const ProjectedShadowPass&) = delete;

    bool IsActive() const { return static_cast<bool>(m_Texture); }

    // One frame: while in view and changed, the grey, then every caster's
    // entities by its strength; the blur learns that the picture changed
    // only where the casters are now or were at the last drawing.
    void Render(const std::vector<ProjectedShadowCaster>& casters);
    // One frame of an owner that draws the picture itself (blobs): while
    // what the picture shades is in some window's view, the texture is
    // fitted to the served window and record completes the frame's record,
    // begun with the shadow camera. True when the record differs from the
    // one of the last drawing: the texture is then the grey, for the owner
    // to draw on, and the blur takes the whole picture as changed. False
    // while the shadows are off, out of view or unchanged.
    bool StartPicture(const std::function<void(ShadowPassInputs&)>& record);
    // Clears the texture to the grey (the next Render draws in any case);
    // false when the shadows are off.
    bool Clear();
    // Draws the entity (its animation brought up to date) in the colour.
    void DrawEntity(Ogre::Entity* entity, const Ogre::ColourValue& colour);
    // Draws one sub-entity with a pass of the caller's (a blob material).
    void DrawSubEntity(Ogre::SubEntity* subEntity, Ogre::Pass* pass);

    // The caster colour of the process (see Settings).
    Ogre::ColourValue CasterColour() const;
    // The picture to project: the blurred texture, or the texture itself.
    Ogre::TexturePtr Result();
    // Projection × view of the shadow camera.
    Ogre::Matrix4 TextureProjection() const;

    // The part of the picture that holds more than the grey (texture
    // coordinates, rows from the top; empty for none).
    const Ogre::FloatRect& DrawnArea() const { return m_DrawnArea; }

    Ogre::Camera* GetCamera() const { return m_Camera; }
    const Ogre::TexturePtr& GetTexture() const { return m_Texture; }
    // Null without a blur; owners may tune it further.
    CRandomBlur* GetBlur() const { return m_Blur.get(); }

    // The camera's links (see Settings::cameraPrefix), made again by an owner
    // that dropped them with ClearParameterLinks while its shadows were off.
    void LinkCamera();

private:
    // Whatever the scene lacks for the shadows, or empty.
    std::string FindMissing() const;
    // Reads the asked size and picks the format, then FitTexture.
    void CreateTexture();
    // The texture made again when the size for the served window differs.
    void FitTexture();
    void CreateBlur();
    // StartPicture without telling the blur what changed.
    bool StartGrey(const std::function<void(ShadowPassInputs&)>& record);
    // Records the casters of the frame and their shades.
    void RecordCasters(ShadowPassInputs& inputs, const std::vector<ProjectedShadowCaster>& casters);
    // The grey over the whole texture.
    void ClearTexture();
    // The bone matrices of a hardware-skinned sub-entity for "boneMatrices"
    // (three rows of four floats each): the manual draw hands a program only
    // the first world matrix.
    void SetBoneMatrices(Ogre::Pass* pass, Ogre::SubEntity* subEntity);

    Settings m_Settings;
    Ogre::SceneManager* m_SceneManager;
    Ogre::Camera* m_SceneCamera;
    Ogre::Camera* m_Camera = nullptr;
    unsigned m_AskedWidth = 0;
    unsigned m_AskedHeight = 0;
    Ogre::PixelFormat m_Format = Ogre::PF_R8G8B8;
    // CasterColour, read as the pass is made.
    Ogre::ColourValue m_CasterColour;
    Ogre::MaterialPtr m_ShadowMaterial;
    Ogre::MaterialPtr m_SkinningMaterial;
    Ogre::TexturePtr m_Texture;
    Ogre::FloatRect m_DrawnArea{0.0f, 0.0f, 0.0f, 0.0f};
    std::unique_ptr<CRandomBlur> m_Blur;
    // Brings the casters' animation up to date; never drawn.
    std::unique_ptr<Ogre::RenderQueue> m_Queue;
    ShadowPassInputs m_Inputs;
    // The shade of each caster of the frame; alpha 0 for one that casts nothing.
    std::vector<Ogre::ColourValue> m_Shades;
    std::vector<Ogre::Matrix4> m_BoneMatrices;
    std::vector<float> m_BoneValues;
};
