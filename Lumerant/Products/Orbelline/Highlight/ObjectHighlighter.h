#pragma once

#include "Orbelline/Animation/AnimatedValue.h"
#include "Orbelline/Picker/ObjectPicker.h"

#include <CTuningControlListener.h>

#include <OgreColourValue.h>
#include <OgreMaterial.h>
#include <OgreVector.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class TFile;

namespace Ogre
{
class MovableObject;
class SceneManager;
}

namespace Orbelline3D
{
// What the globe needs to outline and tint one database object: the
// highlight's tuning (widths, alpha levels, colours per type, night shade),
// two materials cloned from "ObjectFill" and "ObjectBorder" whose constants
// it keeps up to date, the ".hlt" point lists of the highlightable types,
// and the pipeline that welds an object's helper meshes into one mesh and
// chains its border edges.
class CObjectHighlighter : public CTuningControlListener
{
public:
    // Line segments as consecutive point pairs, and the number of chains they form.
    struct BorderLines
    {
        std::vector<Ogre::Vector3> points;
        int32_t chainCount = 0;
    };

    struct PreparedObject
    {
        std::vector<Ogre::Vector3> vertices;
        std::vector<uint16_t> indices;
        BorderLines lines;
    };

    struct PrecalculatedData
    {
        std::shared_ptr<TFile> file;
        std::vector<Ogre::Vector3> points;
    };

    CObjectHighlighter(Ogre::SceneManager* sceneManager, CObjectPicker* picker, TuningControl* tuning);
    ~CObjectHighlighter() override;

    CObjectHighlighter(const CObjectHighlighter&) = delete;
    CObjectHighlighter& operator=(const CObjectHighlighter&) = delete;

    // "Fill" selects the fill colours, anything else the border colours. A
    // type met for the first time gets its four tuning parameters linked.
    const Ogre::ColourValue& GetColorForType(uint32_t typeId, const std::string& kind);
    void UpdateMaterialParameters();
    // Reads "<type name>.hlt"; an expected checksum of 0 takes any.
    void LoadPrecalculatedData(int32_t typeId, int32_t expectedChecksum);
    // The welded mesh and border lines of the object's geometry pick objects.
    void PrepareObject(uint32_t objectId, std::vector<Ogre::Vector3>& vertices, std::vector<uint16_t>& indices,
                       BorderLines& lines);

    // Appends the world triangles of the geometry objects (other kinds are
    // skipped), a vertex closer than 0.1 to one of an earlier object taking
    // that vertex's place.
    static void MergeHelperMeshes(const CObjectPicker::ObjectList& geometryObjects,
                                  std::vector<Ogre::Vector3>& vertices, std::vector<uint16_t>& indices);
    // The edges that belong to one triangle only, chained end to end.
    static void ExtractBorderLines(const std::vector<Ogre::Vector3>& vertices, const std::vector<uint16_t>& indices,
                                   BorderLines& lines);

    const Ogre::MaterialPtr& GetFillMaterial() const { return m_FillMaterial; }
    const Ogre::MaterialPtr& GetBorderMaterial() const { return m_BorderMaterial; }
    const std::map<int32_t, PrecalculatedData>& GetPrecalculatedData() const { return m_PrecalculatedData; }
    const std::unordered_set<int32_t>& GetHighlightableTypes() const { return m_HighlightableTypes; }
    CAnimatedValue<float>& GetFade() { return m_Fade; }

    // Written by the globe scene.
    float m_fZoom = 0.0f;
    float m_fHeightFactor = 1.0f;
    uint8_t m_FillRenderQueueGroup = 53;
    uint8_t m_BorderRenderQueueGroup = 54;
    int32_t m_CurrentType = -1;
    std::map<uint32_t, PreparedObject> m_PreparedObjects;
    // A display built on the prepared data owns these.
    Ogre::MovableObject* m_FillObject = nullptr;
    std::vector<Ogre::MovableObject*> m_BorderObjects;

private:
    void AddToTuning();
    void RegisterTypeColors();
    void CreateMaterials();
    void UpdateFillMaterial(const Ogre::MaterialPtr& material, const Ogre::ColourValue& fill, float alpha,
                            const Ogre::Vector4& heightParameters);
    void UpdateBorderMaterial(const Ogre::MaterialPtr& material, const Ogre::ColourValue& border, float alpha,
                              float width, const Ogre::Vector4& heightParameters);
    // The materials the globe's material manager holds for the object, then own.
    std::list<Ogre::MaterialPtr> MaterialsOf(Ogre::MovableObject* object, const Ogre::MaterialPtr& own) const;
    bool OnFadeStep(float progress);
    void DestroyHighlightObject(Ogre::MovableObject*& object);

    float m_fMinVisibleScale = -0.667f;
    float m_fScaleIntervalLength = 0.667f;
    float m_fGlobeRadius = 18000.0f;
    float m_fBorderWidthMin = 20.0f;
    float m_fBorderWidthDefault = 20.0f;
    float m_fBorderWidthMax = 10.0f;
    float m_fBackLineWidthFactor = 1.5f;
    bool m_bBlending = false;
    Ogre::Vector2 m_AlphaLevels{0.2f, 0.4f};
    Ogre::Vector2 m_BackAlphaLevels{0.4f, 0.2f};
    std::map<uint32_t, Ogre::ColourValue> m_FillColors;
    std::map<uint32_t, Ogre::ColourValue> m_BorderColors;
    Ogre::ColourValue m_BackColor = Ogre::ColourValue::White;
    CObjectPicker* m_Picker;
    Ogre::SceneManager* m_SceneManager;
    Ogre::MaterialPtr m_FillMaterial;
    Ogre::MaterialPtr m_BorderMaterial;
    std::unordered_set<int32_t> m_HighlightableTypes;
    std::map<int32_t, PrecalculatedData> m_PrecalculatedData;
    CAnimatedValue<float> m_Fade;
    Ogre::Vector4 m_Shade{0.0f, 0.0f, 0.0f, 0.6f};
};
}
