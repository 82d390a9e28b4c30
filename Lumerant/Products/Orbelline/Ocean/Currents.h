#pragma once

#include "Orbelline/Captions/MulticaptionObject.h"
#include "Orbelline/Captions/StaticText3D.h"
#include "Orbelline/Picker/ObjectPicker.h"

#include <CSpline.h>
#include <CTuningControlListener.h>

#include <OgreColourValue.h>
#include <OgreMaterial.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ogre
{
class Entity;
class SceneManager;
}

class TextureFont;
class TuningControl;

namespace Orbelline3D
{
class COrbellineMaterialManager;

// The ocean currents of the globe: ribbons of the currents pack whose stripe
// texture flows along each current at its own speed, and each current's name
// laid along the curves that the pack's "Dummy_<name><nn>_<k>" nodes trace,
// cold currents (custom property 1 in the objects database) in the cold
// style. The names fade in with the zoom and can be picked.
class CCurrents : public CMulticaptionObject, public CTuningControlListener
{
public:
    struct CurrentMaterial
    {
        Ogre::MaterialPtr material;
        float speed = 0.0f;
    };

    struct CurrentCaption
    {
        CStaticText3D* batch = nullptr;
        CStaticText3D::TextHandle handle;
        CSpline path{10};
        int32_t objectId = 0;
        std::string sceneObjectName;
    };

    // Both caption batches and the currents' pick geometry draw in this group.
    static constexpr uint8_t kCaptionQueueGroup = 55;

    // The objects database must be open. The material manager makes the
    // lighting variants of the ribbons and the names; null leaves them plain.
    CCurrents(const std::string& sceneFileName, TuningControl* tuning, TextureFont* font,
              COrbellineMaterialManager* materialManager);
    ~CCurrents() override;

    CCurrents(const CCurrents&) = delete;
    CCurrents& operator=(const CCurrents&) = delete;

    // Once a frame, with the globe's animation speed factor.
    void Update(float speedFactor);
    void SetVisible(bool visible, bool captionsVisible);
    // The ribbons or their names are shown.
    bool IsShown() const { return m_bVisible || m_bCaptionsVisible; }
    void SetCameraScale(float scale) { m_fCameraScale = scale; }
    std::vector<Ogre::Vector3> GetCaptionPoints(int32_t objectId) const override;

    const std::vector<CurrentMaterial>& GetMaterials() const { return m_Materials; }
    const std::vector<Ogre::Entity*>& GetEntities() const { return m_Entities; }
    const std::map<std::string, CurrentCaption>& GetCaptions() const { return m_Captions; }
    CStaticText3D* GetColdBatch() const { return m_ColdBatch.get(); }
    CStaticText3D* GetWarmBatch() const { return m_WarmBatch.get(); }
    const std::vector<CObjectPicker::ObjectPtr>& GetCaptionPickObjects() const { return m_CaptionPickObjects; }
    // The caption alpha of the scale limits at a camera scale.
    static float CaptionAlpha(float scaleLimitMin, float scaleLimitMax, float cameraScale);

    // Adds the caption pick objects to the picker, which must outlive the
    // layer; they leave it with the layer.
    void RegisterPickObjects(CObjectPicker& picker);

    float m_fScaleLimitMin = 0.0f;
    float m_fScaleLimitMax = 0.0f;
    // Kept for the tuning panel; nothing draws the caption paths.
    bool m_bDrawSplines = false;

private:
    void LoadSSS(const std::string& sceneFileName);
    // The ribbon of a pack entity drawn with the source material.
    void AddCurrent(Ogre::Entity* entity, const Ogre::MaterialPtr& source);
    void InitCaptions();
    void AddCaption(const std::string& key, const std::vector<std::string>& dummies);
    void LinkCaption(CurrentCaption& caption, const std::string& name);
    void LinkBatchColour(const std::string& prefix, CStaticText3D* batch);
    void LinkLayerParameters();
    void SetAlpha(float alpha);
    // Every lighting variant of each current's material.
    template <typename T>
    void SetVariantConstant(const std::string& name, const T& value);
    std::unique_ptr<CStaticText3D> MakeBatch(TextureFont* font) const;

    std::vector<CurrentMaterial> m_Materials;
    COrbellineMaterialManager* m_MaterialManager;
    float m_fSpeedFactor = 1.0f;
    bool m_bVisible = true;
    bool m_bCaptionsVisible = true;
    float m_fCameraScale = 0.0f;
    std::vector<Ogre::Entity*> m_Entities;
    std::map<std::string, std::vector<std::string>> m_Dummies;
    std::map<std::string, CurrentCaption> m_Captions;
    std::unique_ptr<CStaticText3D> m_ColdBatch;
    std::unique_ptr<CStaticText3D> m_WarmBatch;
    Ogre::ColourValue m_ColdColour = Ogre::ColourValue::White;
    Ogre::ColourValue m_WarmColour = Ogre::ColourValue::White;
    std::vector<CObjectPicker::ObjectPtr> m_CaptionPickObjects;
    CObjectPicker* m_Picker = nullptr;
    bool m_bMakePickObjects = true;
    bool m_bInitialised = false;
    Ogre::SceneManager* m_SceneManager;
};
}
