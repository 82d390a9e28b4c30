#pragma once

#include "Orbelline/Captions/TextBatchMesh.h"

#include <CSpline.h>

#include <OgreAxisAlignedBox.h>
#include <OgreColourValue.h>
#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <cstdint>
#include <string>
#include <vector>

class TextureFont;

namespace Orbelline3D
{
// Texts laid glyph by glyph along paths in world space, in one bitmap font.
// The texts are collected first (AddText) and built into static meshes of up
// to 100 texts each (Build); per frame the owner only sets the alpha of each
// text to show (SetTextAlpha) and calls Update, which hands each mesh's slot
// array to its shader. The geometry is rewritten only when the layout
// changes (UpdateMeshes).
class CStaticText3D
{
public:
    using TextHandle = CaptionHandle;

    struct TextRecord
    {
        std::wstring text;
        Ogre::ColourValue colour;
        CSpline path{10};
        // In text units: along the path, across it in the text's plane, along up.
        Ogre::Vector3 offset = Ogre::Vector3::ZERO;
        // Not of unit length: the text stands radially, away from the origin.
        Ogre::Vector3 up = Ogre::Vector3::ZERO;
        Ogre::AxisAlignedBox bounds;
        // Centre the text within its range when the text scale shrinks it.
        bool centred = false;
        // The range of the path the text takes, as fractions of its length.
        float start = 0.0f;
        float end = 1.0f;
        // Above FLT_EPSILON: the glyph scale, the rest of the range spread
        // between the characters; else the text is stretched over its range.
        float spacing = 0.0f;
        Ogre::Vector3 anchor = Ogre::Vector3::ZERO;
        TextHandle handle;
    };

    struct BatchRecord
    {
        // x: the text's alpha for this frame.
        std::vector<Ogre::Vector4> parameters;
        std::vector<Ogre::AxisAlignedBox> bounds;
        std::vector<Ogre::Vector3> anchors;
        std::vector<bool> visibility;
        uint32_t count = 0;
        bool dirty = false;
    };

    // A null parent puts the texts under the root node; an empty outline
    // texture name takes the font's. Without a font (the scene's is missing)
    // the texts are kept but no mesh is built: nothing shows, and every
    // text measures 0.
    CStaticText3D(Ogre::SceneManager* sceneManager, TextureFont* font, Ogre::SceneNode* parent,
                  const std::string& outlineTextureName, const std::string& baseMaterialName);
    virtual ~CStaticText3D();

    CStaticText3D(const CStaticText3D&) = delete;
    CStaticText3D& operator=(const CStaticText3D&) = delete;

    TextHandle AddText(const CSpline& path, const Ogre::Vector3& offset, const Ogre::Vector3& up,
                       const std::wstring& text, const Ogre::ColourValue& colour, bool centred, float start,
                       float end, float spacing);
    // Makes the meshes of all texts anew.
    void Build();
    // Rewrites the existing meshes' geometry after a change of layout.
    void UpdateMeshes();
    void SetTextAlpha(const TextHandle& handle, float alpha);
    // Once a frame, after this frame's SetTextAlpha calls.
    void Update();
    void SetTextLayout(const TextHandle& handle, float start, float end, float spacing);
    // A colour of alpha 0 takes the shadow pass away until a colour of some
    // alpha brings it back.
    void SetShadowColor(const Ogre::ColourValue& colour);
    float MeasureText(const std::wstring& text, bool scaled);
    bool IsTextVisible(const TextHandle& handle) const;
    void SetVisible(bool visible);
    // The caller then calls UpdateMeshes.
    void SetTextColor(const TextHandle& handle, const Ogre::ColourValue& colour);
    void SetTextOffset(const TextHandle& handle, const Ogre::Vector3& offset);

    TextureFont* GetFont() const { return m_Font; }
    Ogre::SceneNode* GetParentNode() const { return m_ParentNode; }
    const std::vector<Ogre::Entity*>& GetEntities() const { return m_Entities; }
    const std::vector<BatchRecord>& GetBatches() const { return m_Batches; }
    // The text a handle stands for; the first text for a handle of none.
    TextRecord* FindText(const TextHandle& handle);

    uint8_t m_uRenderQueueGroup = 100;
    float m_fTextScale = 1.0f;
    bool m_bVisible = true;
    Ogre::ColourValue m_ShadeColor{0.0f, 0.0f, 0.0f, 0.0f};

private:
    // The texts of each batch, in batch order.
    std::vector<std::vector<TextRecord*>> TextsByBatch();
    Ogre::Entity* CreateBatchEntity(size_t quadCount);
    void FillBatchGeometry(Ogre::Entity* entity, const std::vector<TextRecord*>& texts);
    // Lays one text at slot s; returns the quads written.
    size_t LayText(TextRecord& text, float slot, uint8_t* vertices);
    void DestroyMeshes();

    TextureFont* m_Font;
    std::vector<TextRecord> m_Texts;
    TextSlotCounter m_Slots;
    Ogre::SceneManager* m_SceneManager;
    Ogre::SceneNode* m_ParentNode;
    std::vector<Ogre::Entity*> m_Entities;
    std::vector<BatchRecord> m_Batches;
    std::string m_OutlineTextureName;
    std::string m_BaseMaterialName;
};
}
