#include "TextureText.h"

#include "EngineLog.h"
#include "EngineLookups.h"
#include "TextureFont.h"
#include "TextureLookup.h"

#include <EngineException.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

#include <algorithm>
#include <cstring>

namespace
{
const char* const kTemplateMaterial = "Font";
const char* const kMainPass = "Main";
const char* const kGroup = "General";
const int kCapacityStep = 1000;
const float kMinAlpha = 1.1920929e-7f;

struct FontVertex
{
    float x, y, z;
    Ogre::uint8 colour[4]; // red, green, blue, alpha
    float u, v;
};
static_assert(sizeof(FontVertex) == 24, "the vertex declaration expects 24-byte vertices");

// UTF-16 code units of a wide string (32-bit on this platform).
std::u16string ToUtf16(const std::wstring& text)
{
    std::u16string units;
    units.reserve(text.size());
    for (const wchar_t wc : text)
    {
        const uint32_t c = static_cast<uint32_t>(wc);
        if (c < 0x10000)
        {
            units += static_cast<char16_t>(c);
        }
        else if (c <= 0x10FFFF)
        {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        else
        {
            units += u'\uFFFD';
        }
    }
    return units;
}

Ogre::uint8 ColourByte(float channel)
{
    return static_cast<Ogre::uint8>(Ogre::Math::saturate(channel) * 255.0f);
}
}

TextureText::TextureText(Ogre::SceneManager* sceneManager)
    : m_SceneManager(sceneManager)
{
}

TextureText::~TextureText()
{
    DestroyMesh();
}

int TextureText::AddText(float x, float y, const std::wstring& text, const Ogre::ColourValue& colour, float scale,
                         bool measure)
{
    return QueueLine(x, y, ToUtf16(text), colour, scale, measure);
}

void TextureText::AddTextAtPosition(const Ogre::Vector3& position, const std::string& text, float scale)
{
    std::u16string units;
    units.reserve(text.size());
    for (const char byte : text)
        units += static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(byte)));

    const Ogre::Viewport* viewport = m_SceneManager ? m_SceneManager->getCurrentViewport() : nullptr;
    const Ogre::Camera* camera = viewport ? viewport->getCamera() : nullptr;
    if (!camera)
        return;

    const Ogre::Vector4 clip =
        camera->getProjectionMatrix() * camera->getViewMatrix() * Ogre::Vector4(position.x, position.y, position.z, 1);
    const float x = (clip.x / clip.w + 1.0f) * 0.5f * static_cast<float>(viewport->getActualWidth());
    const float y = (0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(viewport->getActualHeight());
    QueueLine(x, y, std::move(units), Ogre::ColourValue::White, scale, false);
}

int TextureText::QueueLine(float x, float y, std::u16string text, const Ogre::ColourValue& colour, float scale,
                           bool measure)
{
    if (std::fabs(colour.a) < kMinAlpha)
        return 0;
    m_QueuedCharacters += static_cast<int>(text.size());
    m_Lines.push_back(TextLine{std::move(text), x, y, colour, scale});
    return measure ? static_cast<int>(Measure(m_Lines.back().text, scale)) : 0;
}

float TextureText::MeasureText(const std::wstring& text, float scale) const
{
    return Measure(ToUtf16(text), scale);
}

float TextureText::Measure(const std::u16string& text, float scale) const
{
    if (!m_Font)
        return 0.0f;
    float width = 0.0f;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const TextureFont::Glyph& glyph = m_Font->GetGlyph(text[i]);
        if (!glyph.valid)
            continue;
        const int kerning = i + 1 < text.size() ? glyph.GetKerning(text[i + 1]) : 0;
        width += (glyph.advance + static_cast<float>(kerning)) * scale;
    }
    return width;
}

void TextureText::Clear()
{
    m_Lines.clear();
    m_QueuedCharacters = 0;
}

void TextureText::Update()
{
    const bool grow = m_QueuedCharacters >= m_Capacity && m_Capacity < kMaxGlyphs;
    if (grow)
        CreateMesh(m_QueuedCharacters + kCapacityStep);
    // An empty text that stays empty leaves the buffer alone.
    if (grow || !m_Lines.empty() || m_DrawnGlyphs != 0)
        FillVertexBuffer();

    if (m_Font)
    {
        Ogre::Pass* main = m_Entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(kMainPass);
        if (main && main->getNumTextureUnitStates() > 0)
        {
            Ogre::TextureUnitState* unit = main->getTextureUnitState(0);
            if (unit->getTextureName() != m_Font->GetTextureName())
                unit->setTextureName(m_Font->GetTextureName());
            unit->setTextureFiltering(m_Filtering);
        }
    }
    m_Entity->setVisible(m_QueuedCharacters != 0);
}

void TextureText::DestroyMesh()
{
    if (m_Entity && SceneManagerExists(m_SceneManager))
    {
        m_SceneManager->getRootSceneNode()->detachObject(m_Entity->getName());
        m_SceneManager->destroyEntity(m_Entity);
    }
    m_Entity = nullptr;
    if (m_Mesh && Ogre::MeshManager::getSingletonPtr())
        Ogre::MeshManager::getSingleton().remove(m_Mesh->getName(),
                                                 Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
    m_Mesh.reset();
    m_VertexBuffer.reset();
    m_IndexBuffer.reset();
}

void TextureText::CreateMesh(int capacity)
{
    if (!m_SceneManager)
        ENGINE_EXCEPT(ENGINE_ERR_INVALID_STATE, "No scene manager to show the text in.", "TextureText::CreateMesh");
    const Ogre::MaterialPtr templateMaterial = Ogre::MaterialManager::getSingleton().getByName(kTemplateMaterial);
    if (!templateMaterial)
        ENGINE_EXCEPT(ENGINE_ERR_ITEM_NOT_FOUND, FormatString("Material %s not found.", kTemplateMaterial),
                      "TextureText::CreateMesh");

    DestroyMesh();
    m_Capacity = std::min(std::max(capacity, 0), kMaxGlyphs);
    m_VertexCapacity = 4 * m_Capacity;
    m_IndexCapacity = 6 * m_Capacity;

    m_Mesh = Ogre::MeshManager::getSingleton().createManual(MakeUniqueName("font_mesh"), kGroup);
    Ogre::SubMesh* subMesh = m_Mesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;

    subMesh->vertexData = new Ogre::VertexData();
    subMesh->vertexData->vertexStart = 0;
    subMesh->vertexData->vertexCount = m_VertexCapacity;
    Ogre::VertexDeclaration* declaration = subMesh->vertexData->vertexDeclaration;
    declaration->addElement(0, offsetof(FontVertex, x), Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration->addElement(0, offsetof(FontVertex, colour), Ogre::VET_UBYTE4_NORM, Ogre::VES_DIFFUSE);
    declaration->addElement(0, offsetof(FontVertex, u), Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES);
    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    m_VertexBuffer = buffers.createVertexBuffer(sizeof(FontVertex), m_VertexCapacity,
                                                Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY, false);
    subMesh->vertexData->vertexBufferBinding->setBinding(0, m_VertexBuffer);

    m_IndexBuffer = buffers.createIndexBuffer(Ogre::HardwareIndexBuffer::IT_16BIT, m_IndexCapacity,
                                              Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
    uint16_t* index = static_cast<uint16_t*>(m_IndexBuffer->lock(Ogre::HardwareBuffer::HBL_DISCARD));
    for (int q = 0; q < m_Capacity; ++q)
    {
        const uint16_t first = static_cast<uint16_t>(4 * q);
        const uint16_t quad[6] = {first, uint16_t(first + 1), uint16_t(first + 2),
                                  uint16_t(first + 2), uint16_t(first + 3), first};
        index = std::copy(quad, quad + 6, index);
    }
    m_IndexBuffer->unlock();
    subMesh->indexData->indexBuffer = m_IndexBuffer;
    subMesh->indexData->indexStart = 0;
    subMesh->indexData->indexCount = m_IndexCapacity;

    m_MaterialName = MakeUniqueName(m_MaterialBaseName);
    const Ogre::MaterialPtr material = templateMaterial->clone(m_MaterialName);
    subMesh->setMaterialName(m_MaterialName);
    Ogre::Technique* technique = material->getTechnique(0);
    const std::string outline = m_Font ? m_Font->GetOutlineTextureName() : std::string();
    if (outline.empty())
    {
        technique->removePass(0);
    }
    else
    {
        std::string found;
        if (LookUpTexture(outline, found))
            technique->getPass(0)->getTextureUnitState(0)->setTextureName(found);
        else
            LogEngineMessage(FormatString("Error: Texture %s not found.", outline.c_str()));
    }

    m_Mesh->_setBounds(Ogre::AxisAlignedBox(Ogre::AxisAlignedBox::EXTENT_INFINITE), true);
    m_Mesh->_setBoundingSphereRadius(100000.0f);
    m_Mesh->load();

    m_Entity = m_SceneManager->createEntity(MakeUniqueName("font_entity"), m_Mesh->getName(), kGroup);
    m_SceneManager->getRootSceneNode()->attachObject(m_Entity);
    m_Entity->setRenderQueueGroup(m_RenderQueueGroup);
}

void TextureText::FillVertexBuffer()
{
    FontVertex* vertex = static_cast<FontVertex*>(m_VertexBuffer->lock(Ogre::HardwareBuffer::HBL_DISCARD));
    if (vertex)
    {
        int q = 0;
        for (const TextLine& line : m_Lines)
        {
            if (!m_Font)
                break;
            const Ogre::uint8 colour[4] = {ColourByte(line.colour.r), ColourByte(line.colour.g),
                                           ColourByte(line.colour.b), ColourByte(line.colour.a)};
            float pen = 0.0f;
            char16_t previous = 0;
            for (const char16_t c : line.text)
            {
                if (q == m_Capacity)
                    break;
                const TextureFont::Glyph& glyph = m_Font->GetGlyph(c);
                if (!glyph.valid)
                    continue;
                const float kerning =
                    previous != 0 ? static_cast<float>(m_Font->GetGlyph(previous).GetKerning(c)) : 0.0f;
                const float x0 = line.x + (pen + kerning + glyph.offsetX) * line.scale;
                const float y0 = line.y + glyph.offsetY * line.scale;
                const float x1 = x0 + glyph.pixelWidth * line.scale;
                const float y1 = y0 + glyph.pixelHeight * line.scale;
                const float corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
                for (int k = 0; k < 4; ++k, ++vertex)
                {
                    *vertex = FontVertex{corners[k][0], corners[k][1], -1.0f,
                                         {colour[0], colour[1], colour[2], colour[3]},
                                         glyph.texCoords[k].x, glyph.texCoords[k].y};
                }
                pen += kerning + glyph.advance;
                previous = c;
                ++q;
            }
        }
        m_DrawnGlyphs = q;
    }
    m_VertexBuffer->unlock();

    Ogre::SubMesh* subMesh = m_Entity->getSubEntity(0)->getSubMesh();
    subMesh->vertexData->vertexCount = 4 * m_DrawnGlyphs;
    subMesh->indexData->indexCount = 6 * m_DrawnGlyphs;
}
