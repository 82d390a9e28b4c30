#pragma once

#include <OgreColourValue.h>
#include <OgreCommon.h>
#include <OgreHardwareIndexBuffer.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <string>
#include <vector>

class TextureFont;

// Screen-space text lines drawn with a texture font: queued during a frame,
// laid out into one mesh by Update at the frame's end.
class TextureText
{
public:
    // One mesh addresses at most this many glyphs with its 16-bit indices.
    static constexpr int kMaxGlyphs = 16384;

    // sceneManager: the scene the text is shown in, which holds its entity and
    // whose viewport places texts at world positions. A text that is only
    // queued and measured may have none; Update then throws.
    explicit TextureText(Ogre::SceneManager* sceneManager);
    virtual ~TextureText();

    TextureText(const TextureText&) = delete;
    TextureText& operator=(const TextureText&) = delete;

    // Queues one line at pixel position (x, y); returns its width in pixels when
    // measure is set, else 0. Nothing is queued for a fully transparent colour.
    int AddText(float x, float y, const std::wstring& text, const Ogre::ColourValue& colour, float scale,
                bool measure);

    // Queues a line in opaque white at the screen point of a world position, as
    // the viewport being rendered sees it; each byte of text is one character.
    void AddTextAtPosition(const Ogre::Vector3& position, const std::string& text, float scale);

    // The width in pixels the text would take.
    float MeasureText(const std::wstring& text, float scale) const;

    void Clear();
    void Update();

    // (Re)builds the mesh, its material and entity with room for capacity glyphs.
    virtual void CreateMesh(int capacity);

    void SetTextureFiltering(Ogre::TextureFilterOptions filtering) { m_Filtering = filtering; }
    void SetRenderQueueGroup(Ogre::uint8 group) { m_RenderQueueGroup = group; }

    int GetCapacity() const { return m_Capacity; }
    int GetQueuedCharacters() const { return m_QueuedCharacters; }
    int GetDrawnGlyphs() const { return m_DrawnGlyphs; }
    Ogre::Entity* GetEntity() const { return m_Entity; }
    const std::string& GetMaterialName() const { return m_MaterialName; }

    TextureFont* m_Font = nullptr;

private:
    struct TextLine
    {
        std::u16string text;
        float x;
        float y;
        Ogre::ColourValue colour;
        float scale;
    };

    int QueueLine(float x, float y, std::u16string text, const Ogre::ColourValue& colour, float scale, bool measure);
    float Measure(const std::u16string& text, float scale) const;
    void FillVertexBuffer();
    void DestroyMesh();

    std::string m_MaterialName;
    std::string m_MaterialBaseName = "Font";
    std::vector<TextLine> m_Lines;
    Ogre::SceneManager* const m_SceneManager;
    Ogre::Entity* m_Entity = nullptr;
    Ogre::MeshPtr m_Mesh;
    Ogre::HardwareVertexBufferSharedPtr m_VertexBuffer;
    Ogre::HardwareIndexBufferSharedPtr m_IndexBuffer;
    int m_VertexCapacity = 0;
    int m_IndexCapacity = 0;
    int m_Capacity = 0;
    int m_QueuedCharacters = 0;
    int m_DrawnGlyphs = 0;
    Ogre::TextureFilterOptions m_Filtering = Ogre::TFO_TRILINEAR;
    Ogre::uint8 m_RenderQueueGroup = 101;
};
