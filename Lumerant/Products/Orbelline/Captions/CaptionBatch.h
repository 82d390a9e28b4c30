#pragma once

#include "Orbelline/Captions/TextBatchMesh.h"

#include <OgreColourValue.h>
#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TextureFont;

namespace Orbelline3D
{
// Short captions placed on the screen: each caption's glyph quads are built
// once, in font units around its anchor, into meshes of up to 100 captions.
// Every frame the owner gives each caption to show its screen position,
// size, alpha and light (SetCaptionParameters); Update hands these to each
// mesh's vertex program, which places and fades the glyphs. A caption may
// have several lines ("\n", "\" and "_" break them).
class CCaptionBatch
{
public:
    using CaptionHandle = Orbelline3D::CaptionHandle;

    enum Flags : int32_t
    {
        // The block of lines centred vertically on the anchor.
        kCentreVertically = 1,
        // Every line centred horizontally on the anchor.
        kCentreHorizontally = 2,
        // The block of lines ends at the anchor.
        kAboveAnchor = 4,
    };

    struct CaptionRecord
    {
        std::wstring text;
        Ogre::ColourValue colour;
        int32_t flags = 0;
        bool rightAligned = false;
        CaptionHandle handle;
    };

    struct BatchRecord
    {
        // {screen x, screen y, size / font line height, alpha} for this frame.
        std::vector<Ogre::Vector4> parameters;
        std::vector<Ogre::Vector4> uploadedParameters;
        std::vector<float> light;
        // {width, height} in font units.
        std::vector<Ogre::Vector2> sizes;
        std::vector<std::pair<int32_t, bool>> layouts;
        // Which captions the last Update showed.
        std::vector<bool> visibility;
        uint32_t count = 0;
        bool dirty = false;
    };

    // {x, y, width, height} on the screen.
    struct Rect
    {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

    // An empty outline texture name takes the font's.
    CCaptionBatch(Ogre::SceneManager* sceneManager, TextureFont* font, const std::string& outlineTextureName,
                  const std::string& baseMaterialName);
    ~CCaptionBatch();

    CCaptionBatch(const CCaptionBatch&) = delete;
    CCaptionBatch& operator=(const CCaptionBatch&) = delete;

    CaptionHandle AddCaption(const std::wstring& text, const Ogre::ColourValue& colour, int32_t flags,
                             bool rightAligned);
    // Once, after every caption is added.
    void Build();
    // Position in the owner's screen pixels; size: the height of one line on
    // the screen.
    void SetCaptionParameters(const CaptionHandle& handle, const float position[2], float size, float alpha,
                              float light);
    // Once a frame, after this frame's SetCaptionParameters calls.
    void Update();
    // Where the caption lay on the screen at the last Update.
    Rect GetCaptionRect(const CaptionHandle& handle) const;
    // A colour of alpha 0 takes the shadow pass away until a colour of some
    // alpha brings it back.
    void SetShadowColor(const Ogre::ColourValue& colour);
    void SetShadeColor(const Ogre::ColourValue& colour);

    // The caption's {width, height} in font units; zero for a handle of none.
    Ogre::Vector2 GetCaptionSize(const CaptionHandle& handle) const;
    const std::vector<Ogre::Entity*>& GetEntities() const { return m_Entities; }
    const std::vector<BatchRecord>& GetBatches() const { return m_Batches; }
    const std::string& GetBaseMaterialName() const { return m_BaseMaterialName; }
    TextureFont* GetFont() const { return m_Font; }

    // Owners may change these before Build.
    float m_fLineHeight;
    float m_fLetterSpacing = 0.0f;

private:
    Ogre::Entity* CreateBatchEntity(size_t characterCount);
    void FillBatchGeometry(Ogre::Entity* entity, const std::vector<CaptionRecord*>& captions);
    // The widest line, or the first line only.
    float MeasureCaption(const std::wstring& text, size_t from, bool firstLineOnly);
    const BatchRecord* FindBatch(const CaptionHandle& handle) const;

    TextureFont* m_Font;
    std::vector<CaptionRecord> m_Pending;
    TextSlotCounter m_Slots;
    Ogre::SceneManager* m_SceneManager;
    // Null for a batch without characters.
    std::vector<Ogre::Entity*> m_Entities;
    std::vector<BatchRecord> m_Batches;
    std::string m_OutlineTextureName;
    std::string m_BaseMaterialName;
    // A missing base material is named once, not for each mesh.
    LogOnce m_MissingMaterialLog;
};
}
