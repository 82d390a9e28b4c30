#include "Orbelline/Captions/StaticText3D.h"

#include <TextureFont.h>

#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreGpuProgramParams.h>
#include <OgreHardwareBufferManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Orbelline3D
{
namespace
{
// The font size the glyph scales are given for.
constexpr float kReferenceFontSize = 122.0f;
// x, y, z and the text's slot.
constexpr size_t kStaticText3DPositionFloats = 4;
constexpr size_t kStaticText3DVertexSize = TextVertexSize(kStaticText3DPositionFloats);

float StaticText3DPathLength(const CSpline& path)
{
    return path.GetKeys().empty() ? 0.0f : path.GetKeys().back().value;
}

// Where the text stands at a point of its path: along it, up and across.
struct TextFrame
{
    Ogre::Vector3 point = Ogre::Vector3::ZERO;
    Ogre::Vector3 along = Ogre::Vector3::UNIT_X;
    Ogre::Vector3 up = Ogre::Vector3::UNIT_Z;
    Ogre::Vector3 across = Ogre::Vector3::UNIT_Y;
};

// Moves the frame to the path point at distance; a distance off the path
// leaves the frame where it was.
void MoveFrame(CSpline& path, const Ogre::Vector3& textUp, float distance, TextFrame& frame)
{
    if (!path.GetPoint(distance, frame.point))
        return;
    frame.along = path.GetDirection().normalisedCopy();
    const bool unitUp = std::fabs(textUp.length() - 1.0f) < 0.01f;
    frame.up = unitUp ? textUp : frame.point.normalisedCopy();
    frame.across = frame.along.crossProduct(frame.up).normalisedCopy();
}
}

CStaticText3D::CStaticText3D(Ogre::SceneManager* sceneManager, TextureFont* font, Ogre::SceneNode* parent,
                             const std::string& outlineTextureName, const std::string& baseMaterialName)
    : m_Font(font)
    , m_SceneManager(sceneManager)
    , m_ParentNode(parent != nullptr ? parent : sceneManager->getRootSceneNode())
    , m_OutlineTextureName(outlineTextureName.empty() && font ? font->GetOutlineTextureName() : outlineTextureName)
    , m_BaseMaterialName(baseMaterialName)
{
    if (m_Font && m_Font->GetTexture())
        m_Font->GetTexture()->load();
}

CStaticText3D::~CStaticText3D()
{
    DestroyMeshes();
}

CStaticText3D::TextHandle CStaticText3D::AddText(const CSpline& path, const Ogre::Vector3& offset,
                                                 const Ogre::Vector3& up, const std::wstring& text,
                                                 const Ogre::ColourValue& colour, bool centred, float start,
                                                 float end, float spacing)
{
    TextRecord record;
    record.text = text;
    record.colour = colour;
    record.path = path;
    record.offset = offset;
    record.up = up;
    record.centred = centred;
    record.start = start;
    record.end = end;
    record.spacing = spacing;
    record.handle = m_Slots.Next(text.empty());
    m_Texts.push_back(std::move(record));
    return m_Texts.back().handle;
}

std::vector<std::vector<CStaticText3D::TextRecord*>> CStaticText3D::TextsByBatch()
{
    return GroupByBatch(m_Texts, [](const TextRecord& text) { return text.text.empty(); });
}

CStaticText3D::TextRecord* CStaticText3D::FindText(const TextHandle& handle)
{
    for (TextRecord& text : m_Texts)
        if (!text.text.empty() && text.handle.batch == handle.batch && text.handle.index == handle.index)
            return &text;
    return m_Texts.empty() ? nullptr : &m_Texts.front();
}

void CStaticText3D::Build()
{
    DestroyMeshes();
    if (!m_Font)
        return;
    for (const std::vector<TextRecord*>& texts : TextsByBatch())
    {
        size_t units = 0;
        for (const TextRecord* text : texts)
            units += text->text.size();
        Ogre::Entity* entity = CreateBatchEntity(units);
        FillBatchGeometry(entity, texts);
        m_Entities.push_back(entity);

        BatchRecord batch;
        batch.count = static_cast<uint32_t>(texts.size());
        batch.parameters.assign(texts.size(), Ogre::Vector4::ZERO);
        batch.visibility.assign(texts.size(), false);
        for (const TextRecord* text : texts)
        {
            batch.bounds.push_back(text->bounds);
            batch.anchors.push_back(text->anchor);
        }
        m_Batches.push_back(std::move(batch));
    }
}

void CStaticText3D::UpdateMeshes()
{
    if (m_Entities.empty() || m_Texts.empty())
        return;
    const std::vector<std::vector<TextRecord*>> batches = TextsByBatch();
    for (size_t i = 0; i < batches.size() && i < m_Entities.size(); ++i)
    {
        FillBatchGeometry(m_Entities[i], batches[i]);
        // The texts moved: their anchors and bounds with them.
        BatchRecord& batch = m_Batches[i];
        for (size_t t = 0; t < batches[i].size() && t < batch.anchors.size(); ++t)
        {
            batch.anchors[t] = batches[i][t]->anchor;
            batch.bounds[t] = batches[i][t]->bounds;
        }
    }
}

Ogre::Entity* CStaticText3D::CreateBatchEntity(size_t quadCount)
{
    const TextBatchMeshSpec spec{"StaticText3D",
                                 "StaticText3DMaterial",
                                 m_BaseMaterialName,
                                 m_Font->GetTextureName(),
                                 m_OutlineTextureName,
                                 kStaticText3DPositionFloats,
                                 Ogre::HBU_CPU_TO_GPU};
    return CreateTextBatchEntity(m_SceneManager, m_ParentNode, spec, quadCount, m_uRenderQueueGroup);
}

void CStaticText3D::FillBatchGeometry(Ogre::Entity* entity, const std::vector<TextRecord*>& texts)
{
    Ogre::SubMesh* subMesh = entity->getMesh()->getSubMesh(0);
    const Ogre::HardwareVertexBufferSharedPtr& buffer = subMesh->vertexData->vertexBufferBinding->getBuffer(0);
    const size_t capacity = buffer->getNumVertices() / 4;
    auto* vertices = static_cast<uint8_t*>(buffer->lock(Ogre::HardwareBuffer::HBL_DISCARD));
    size_t quads = 0;
    float slot = 0.0f;
    for (TextRecord* text : texts)
    {
        // The buffer was made for the units the texts had at Build.
        if (quads + text->text.size() > capacity)
            break;
        quads += LayText(*text, slot, vertices + quads * 4 * kStaticText3DVertexSize);
        slot += 1.0f;
    }
    buffer->unlock();
    WriteQuadIndices(entity, quads);
}

size_t CStaticText3D::LayText(TextRecord& text, float slot, uint8_t* vertices)
{
    const float fontSize = static_cast<float>(m_Font->GetFontSize());
    const float scale = m_fTextScale;
    const size_t units = text.text.size();
    const float width = MeasureText(text.text, true);
    const float length = StaticText3DPathLength(text.path);
    const float spacing = text.spacing;

    const float available = (text.end - text.start) * length * scale;
    float base = 0.0f;
    float gap = 0.0f;
    if (spacing > FLT_EPSILON)
    {
        base = scale * spacing;
        // A single unit has nothing to spread the rest of its range over.
        if (units > 1)
            gap = ((available / scale - width * spacing) / static_cast<float>(units - 1)) * scale;
    }
    else if (width > 0.0f)
    {
        base = available / width;
    }
    const float glyphScale = base * kReferenceFontSize / fontSize;
    const Ogre::Vector3 offset = text.offset * base;
    const Ogre::Vector2& texel = m_Font->GetTexelOffset();
    const uint32_t colour = PackTextColour(text.colour);

    const float cursorStart = text.start * length + (text.centred ? (1.0f - scale) * length / 2.0f : 0.0f);
    float cursor = cursorStart;
    const TextureFont::Glyph* previous = nullptr;
    TextFrame frame;
    size_t quads = 0;
    text.bounds.setNull();
    for (size_t j = 0; j < units; ++j)
    {
        const auto code = static_cast<uint16_t>(text.text[j]);
        const TextureFont::Glyph& glyph = m_Font->GetGlyph(code);
        if (!glyph.valid)
            continue;
        const float kerning = previous != nullptr ? static_cast<float>(previous->GetKerning(code)) : 0.0f;
        MoveFrame(text.path, text.up, cursor, frame);
        const Ogre::Vector3 origin = frame.point +
                                     frame.along * ((glyph.offsetX + kerning - texel.x) * glyphScale + offset.x) +
                                     frame.across * ((glyph.offsetY - texel.y) * glyphScale + offset.y) +
                                     frame.up * offset.z;
        const Ogre::Vector3 right = frame.along * glyph.pixelWidth * glyphScale;
        const Ogre::Vector3 down = frame.across * glyph.pixelHeight * glyphScale;
        const Ogre::Vector3 corners[4] = {origin, origin + right, origin + right + down, origin + down};
        for (int c = 0; c < 4; ++c)
        {
            const float position[kStaticText3DPositionFloats] = {corners[c].x, corners[c].y, corners[c].z, slot};
            WriteTextVertex(vertices + (quads * 4 + c) * kStaticText3DVertexSize, position, kStaticText3DPositionFloats, colour,
                            glyph.texCoords[c]);
            text.bounds.merge(corners[c]);
        }
        ++quads;
        const bool beforeFinalStop = j + 2 == units && text.text[j + 1] == L'.';
        cursor += (kerning + glyph.advance) * glyphScale + (beforeFinalStop ? 0.3f * gap : gap);
        previous = &glyph;
    }
    if (quads == 0)
        text.bounds.setExtents(Ogre::Vector3::ZERO, Ogre::Vector3::ZERO);

    MoveFrame(text.path, text.up, (cursorStart + cursor) / 2.0f, frame);
    text.anchor = frame.point + frame.along * offset.x +
                  frame.across * (fontSize * glyphScale / 2.0f + offset.y) + frame.up * offset.z;
    return quads;
}

float CStaticText3D::MeasureText(const std::wstring& text, bool scaled)
{
    if (!m_Font)
        return 0.0f;
    float width = 0.0f;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const TextureFont::Glyph& glyph = m_Font->GetGlyph(static_cast<uint16_t>(text[i]));
        if (!glyph.valid)
            continue;
        width += glyph.advance;
        if (i + 1 < text.size())
            width += static_cast<float>(glyph.GetKerning(static_cast<uint16_t>(text[i + 1])));
    }
    width = std::max(width, 0.0f);
    return scaled ? width * kReferenceFontSize / static_cast<float>(m_Font->GetFontSize()) : width;
}

void CStaticText3D::SetTextAlpha(const TextHandle& handle, float alpha)
{
    if (handle.batch >= m_Batches.size())
        return;
    BatchRecord& batch = m_Batches[handle.batch];
    if (handle.index >= batch.count)
        return;
    batch.parameters[handle.index].x = alpha;
    batch.visibility[handle.index] = alpha > 0.1f;
    if (alpha > FLT_EPSILON)
        batch.dirty = true;
}

void CStaticText3D::Update()
{
    for (size_t i = 0; i < m_Batches.size() && i < m_Entities.size(); ++i)
    {
        BatchRecord& batch = m_Batches[i];
        Ogre::Entity* entity = m_Entities[i];
        if (!batch.dirty)
        {
            entity->setVisible(false);
            continue;
        }
        entity->setVisible(m_bVisible);
        ForEachVertexProgram(entity, [&](const Ogre::GpuProgramParametersSharedPtr& parameters) {
            SetConstantIfDeclared(parameters, "text_parameters", batch.parameters.front().ptr(), 4 * batch.count);
            SetConstantIfDeclared(parameters, "v4ShadeColor", m_ShadeColor);
        });
    }
    for (BatchRecord& batch : m_Batches)
    {
        std::fill(batch.parameters.begin(), batch.parameters.end(), Ogre::Vector4::ZERO);
        batch.dirty = false;
    }
}

void CStaticText3D::SetTextLayout(const TextHandle& handle, float start, float end, float spacing)
{
    if (TextRecord* text = FindText(handle))
    {
        text->start = start;
        text->end = end;
        text->spacing = spacing;
    }
    UpdateMeshes();
}

void CStaticText3D::SetShadowColor(const Ogre::ColourValue& colour)
{
    for (Ogre::Entity* entity : m_Entities)
        ApplyShadowColour(entity, colour, true);
}

bool CStaticText3D::IsTextVisible(const TextHandle& handle) const
{
    if (!m_bVisible || handle.batch >= m_Batches.size())
        return false;
    const BatchRecord& batch = m_Batches[handle.batch];
    return handle.index < batch.visibility.size() && batch.visibility[handle.index];
}

void CStaticText3D::SetVisible(bool visible)
{
    m_bVisible = visible;
    for (Ogre::Entity* entity : m_Entities)
        entity->setVisible(visible);
}

void CStaticText3D::SetTextColor(const TextHandle& handle, const Ogre::ColourValue& colour)
{
    if (TextRecord* text = FindText(handle))
        text->colour = colour;
}

void CStaticText3D::SetTextOffset(const TextHandle& handle, const Ogre::Vector3& offset)
{
    if (TextRecord* text = FindText(handle))
        text->offset = offset;
}

void CStaticText3D::DestroyMeshes()
{
    m_Batches.clear();
    for (Ogre::Entity* entity : m_Entities)
        DestroyTextBatchEntity(m_SceneManager, entity);
    m_Entities.clear();
}
}
