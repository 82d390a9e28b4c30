#include "Orbelline/Captions/CaptionBatch.h"

#include <TextureFont.h>

#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreGpuProgramParams.h>
#include <OgreHardwareBufferManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <cfloat>

namespace Orbelline3D
{
namespace
{
// x, y in font units around the anchor and the caption's slot.
constexpr size_t kPositionFloats = 3;
constexpr size_t kVertexSize = TextVertexSize(kPositionFloats);
constexpr uint8_t kCaptionQueueGroup = 101;

bool IsLineBreak(wchar_t unit)
{
    return unit == L'\n' || unit == L'\\' || unit == L'_';
}

size_t CountLineBreaks(const std::wstring& text)
{
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), IsLineBreak));
}

// Whether a caption of these parameters {x, y, scale, alpha} shows.
bool IsShown(const Ogre::Vector4& parameters)
{
    return parameters.z > FLT_EPSILON && parameters.w > 0.1f;
}
}

CCaptionBatch::CCaptionBatch(Ogre::SceneManager* sceneManager, TextureFont* font,
                             const std::string& outlineTextureName, const std::string& baseMaterialName)
    : m_fLineHeight(font->GetLineHeight())
    , m_Font(font)
    , m_SceneManager(sceneManager)
    , m_OutlineTextureName(outlineTextureName.empty() ? font->GetOutlineTextureName() : outlineTextureName)
    , m_BaseMaterialName(baseMaterialName)
{
    if (m_Font->GetTexture())
        m_Font->GetTexture()->load();
}

CCaptionBatch::~CCaptionBatch()
{
    m_Batches.clear();
    for (Ogre::Entity* entity : m_Entities)
        if (entity != nullptr)
            DestroyTextBatchEntity(m_SceneManager, entity);
}

CCaptionBatch::CaptionHandle CCaptionBatch::AddCaption(const std::wstring& text, const Ogre::ColourValue& colour,
                                                       int32_t flags, bool rightAligned)
{
    m_Pending.push_back({text, colour, flags, rightAligned, m_Slots.Next(text.empty())});
    return m_Pending.back().handle;
}

void CCaptionBatch::Build()
{
    const auto batches =
        GroupByBatch(m_Pending, [](const CaptionRecord& caption) { return caption.text.empty(); });
    for (const std::vector<CaptionRecord*>& captions : batches)
    {
        size_t units = 0;
        for (const CaptionRecord* caption : captions)
            units += caption->text.size();
        Ogre::Entity* entity = nullptr;
        if (units != 0)
        {
            entity = CreateBatchEntity(units);
            FillBatchGeometry(entity, captions);
        }
        m_Entities.push_back(entity);

        BatchRecord batch;
        const size_t n = captions.size();
        batch.count = static_cast<uint32_t>(n);
        batch.parameters.assign(n, Ogre::Vector4::ZERO);
        batch.uploadedParameters.assign(n, Ogre::Vector4::ZERO);
        batch.light.assign(n, 0.0f);
        batch.visibility.assign(n, false);
        for (const CaptionRecord* caption : captions)
        {
            const float height = static_cast<float>(CountLineBreaks(caption->text)) * m_fLineHeight +
                                 m_Font->GetLineHeight();
            batch.sizes.emplace_back(MeasureCaption(caption->text, 0, false), height);
            batch.layouts.emplace_back(caption->flags, caption->rightAligned);
        }
        m_Batches.push_back(std::move(batch));
    }
    m_Pending.clear();
}

Ogre::Entity* CCaptionBatch::CreateBatchEntity(size_t characterCount)
{
    const TextBatchMeshSpec spec{"OrbellineText",
                                 "OrbellineTextMaterial",
                                 m_BaseMaterialName,
                                 m_Font->GetTextureName(),
                                 m_OutlineTextureName,
                                 kPositionFloats,
                                 Ogre::HBU_GPU_ONLY,
                                 &m_MissingMaterialLog};
    Ogre::Entity* entity = CreateTextBatchEntity(m_SceneManager, m_SceneManager->getRootSceneNode(), spec,
                                                 characterCount, kCaptionQueueGroup);
    entity->setVisible(false);
    return entity;
}

float CCaptionBatch::MeasureCaption(const std::wstring& text, size_t from, bool firstLineOnly)
{
    float widest = 0.0f;
    float line = 0.0f;
    for (size_t i = from; i < text.size(); ++i)
    {
        const auto code = static_cast<uint16_t>(text[i]);
        if (IsLineBreak(text[i]))
        {
            if (firstLineOnly)
                return line;
            widest = std::max(widest, line);
            line = 0.0f;
            continue;
        }
        const TextureFont::Glyph& glyph = m_Font->GetGlyph(code);
        if (!glyph.valid)
            continue;
        if (i + 1 < text.size())
            line += static_cast<float>(glyph.GetKerning(static_cast<uint16_t>(text[i + 1])));
        line += glyph.advance + m_fLetterSpacing;
    }
    return firstLineOnly ? line : std::max(widest, line);
}

void CCaptionBatch::FillBatchGeometry(Ogre::Entity* entity, const std::vector<CaptionRecord*>& captions)
{
    Ogre::SubMesh* subMesh = entity->getMesh()->getSubMesh(0);
    const Ogre::HardwareVertexBufferSharedPtr& buffer = subMesh->vertexData->vertexBufferBinding->getBuffer(0);
    auto* vertices = static_cast<uint8_t*>(buffer->lock(Ogre::HardwareBuffer::HBL_DISCARD));
    const float fontLine = m_Font->GetLineHeight();
    const Ogre::Vector2& texel = m_Font->GetTexelOffset();
    size_t quads = 0;
    float slot = 0.0f;
    for (const CaptionRecord* caption : captions)
    {
        const std::wstring& text = caption->text;
        const bool centred = (caption->flags & kCentreHorizontally) != 0;
        const float breaks = static_cast<float>(CountLineBreaks(text));
        const float widest = MeasureCaption(text, 0, false);
        // Where a line's pen starts, for a line of that width.
        auto lineStart = [&](float width) {
            if (centred)
                return (widest - width) / 2.0f;
            return caption->rightAligned ? widest - width : 0.0f;
        };
        const float xBase = centred ? -widest / 2.0f : (caption->rightAligned ? -widest : 0.0f);
        float yBase = 0.0f;
        float lineY = 0.0f;
        if ((caption->flags & kCentreVertically) != 0)
            yBase = -fontLine / 2.0f - breaks * m_fLineHeight / 2.0f;
        else if ((caption->flags & kAboveAnchor) != 0)
            yBase = -(breaks * m_fLineHeight + fontLine);
        else
            lineY = -breaks * m_fLineHeight;

        float pen = lineStart(MeasureCaption(text, 0, true));
        const uint32_t colour = PackTextColour(caption->colour);
        const TextureFont::Glyph* previous = nullptr;
        for (size_t i = 0; i < text.size(); ++i)
        {
            if (IsLineBreak(text[i]))
            {
                lineY += m_fLineHeight;
                pen = lineStart(MeasureCaption(text, i + 1, true));
                continue;
            }
            const auto code = static_cast<uint16_t>(text[i]);
            const TextureFont::Glyph& glyph = m_Font->GetGlyph(code);
            if (!glyph.valid)
                continue;
            const float kerning = previous != nullptr ? static_cast<float>(previous->GetKerning(code)) : 0.0f;
            const float x = xBase + pen + kerning + glyph.offsetX - texel.x;
            const float y = yBase + lineY + glyph.offsetY - texel.y;
            const float xs[4] = {x, x + glyph.pixelWidth, x + glyph.pixelWidth, x};
            const float ys[4] = {y, y, y + glyph.pixelHeight, y + glyph.pixelHeight};
            for (int c = 0; c < 4; ++c)
            {
                const float position[kPositionFloats] = {xs[c], ys[c], slot};
                WriteTextVertex(vertices + (quads * 4 + c) * kVertexSize, position, kPositionFloats, colour,
                                glyph.texCoords[c]);
            }
            ++quads;
            pen += kerning + glyph.advance + m_fLetterSpacing;
            previous = &glyph;
        }
        slot += 1.0f;
    }
    buffer->unlock();
    WriteQuadIndices(entity, quads);
}

const CCaptionBatch::BatchRecord* CCaptionBatch::FindBatch(const CaptionHandle& handle) const
{
    if (handle.batch >= m_Batches.size() || handle.index >= m_Batches[handle.batch].count)
        return nullptr;
    return &m_Batches[handle.batch];
}

void CCaptionBatch::SetCaptionParameters(const CaptionHandle& handle, const float position[2], float size,
                                         float alpha, float light)
{
    if (FindBatch(handle) == nullptr)
        return;
    BatchRecord& batch = m_Batches[handle.batch];
    const float scale = size / m_Font->GetLineHeight();
    batch.parameters[handle.index] = Ogre::Vector4(position[0], position[1], scale, alpha);
    batch.light[handle.index] = light;
    if (IsShown(batch.parameters[handle.index]))
        batch.dirty = true;
}

void CCaptionBatch::Update()
{
    for (size_t i = 0; i < m_Batches.size() && i < m_Entities.size(); ++i)
    {
        BatchRecord& batch = m_Batches[i];
        Ogre::Entity* entity = m_Entities[i];
        if (entity == nullptr)
            continue;
        entity->setVisible(batch.dirty);
        if (!batch.dirty || batch.count == 0)
            continue;
        ForEachVertexProgram(entity, [&](const Ogre::GpuProgramParametersSharedPtr& parameters) {
            SetConstantIfDeclared(parameters, "text_parameters", batch.parameters.front().ptr(), 4 * batch.count);
            SetConstantIfDeclared(parameters, "light", batch.light.data(), batch.count);
        });
    }
    // A caption that this frame gave no parameters is hidden, and no longer
    // counts as shown for picking.
    for (BatchRecord& batch : m_Batches)
    {
        batch.dirty = false;
        batch.uploadedParameters = batch.parameters;
        for (size_t i = 0; i < batch.parameters.size(); ++i)
            batch.visibility[i] = IsShown(batch.parameters[i]);
        std::fill(batch.parameters.begin(), batch.parameters.end(), Ogre::Vector4::ZERO);
    }
}

Ogre::Vector2 CCaptionBatch::GetCaptionSize(const CaptionHandle& handle) const
{
    const BatchRecord* batch = FindBatch(handle);
    return batch != nullptr ? batch->sizes[handle.index] : Ogre::Vector2::ZERO;
}

CCaptionBatch::Rect CCaptionBatch::GetCaptionRect(const CaptionHandle& handle) const
{
    const BatchRecord* batch = FindBatch(handle);
    if (batch == nullptr)
        return Rect{};
    const Ogre::Vector4& uploaded = batch->uploadedParameters[handle.index];
    const float scale = uploaded.z;
    const float width = batch->sizes[handle.index].x * scale;
    const float height = batch->sizes[handle.index].y * scale;
    const auto [flags, rightAligned] = batch->layouts[handle.index];
    float x = uploaded.x;
    if ((flags & kCentreHorizontally) != 0)
        x -= width / 2.0f;
    float top = uploaded.y - (height - m_Font->GetLineHeight() * scale);
    if ((flags & kCentreVertically) != 0)
        top = uploaded.y - height / 2.0f;
    else if ((flags & kAboveAnchor) != 0)
        top = uploaded.y - height;
    if (rightAligned)
        x -= width;
    return Rect{x, top, width, height};
}

void CCaptionBatch::SetShadowColor(const Ogre::ColourValue& colour)
{
    for (Ogre::Entity* entity : m_Entities)
        ApplyShadowColour(entity, colour, false);
}

void CCaptionBatch::SetShadeColor(const Ogre::ColourValue& colour)
{
    for (Ogre::Entity* entity : m_Entities)
        ForEachVertexProgram(entity, [&](const Ogre::GpuProgramParametersSharedPtr& parameters) {
            SetConstantIfDeclared(parameters, "shadeColor", colour);
        });
}
}
