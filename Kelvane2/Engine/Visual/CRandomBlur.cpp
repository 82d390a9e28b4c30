#include "CRandomBlur.h"

#include "EngineLookups.h"
#include "ManualDraw.h"
#include "MaterialReloader.h"
#include "ServedViewSize.h"

#include <EngineException.h>
#include <MaterialCloning.h>
#include <RandomGenerators.h>
#include <util.h>

#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRectangle2D.h>
#include <OgreRenderSystem.h>
#include <OgreRenderTexture.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

int32_t CRandomBlur::MaxIterations = 5;
int32_t CRandomBlur::MaxSamples = 4;
float CRandomBlur::DisplacementStep = 0.0001f;
int32_t CRandomBlur::Threshold = 5;

namespace
{
const char* const kMaterial = "Blur";
const size_t kOffsetCount = 10000;
// The quad and the blur viewports see each other only.
const Ogre::uint32 kQuadFlags = 0x80;
// Amounts below the threshold blur by this, which is practically nothing.
const float kMinimalDisplacement = 0.000001f;
const int kMaxSamplesPerPass = 8;
const Ogre::FloatRect kWholePicture(0.0f, 0.0f, 1.0f, 1.0f);

std::vector<std::pair<float, float>> OffsetTable;

// The area widened by reach on every side, cut to the picture.
Ogre::FloatRect WidenedWithinThePicture(const Ogre::FloatRect& area, const Ogre::Vector2& reach)
{
    return Ogre::FloatRect(std::max(0.0f, area.left - reach.x), std::max(0.0f, area.top - reach.y),
                           std::min(1.0f, area.right + reach.x), std::min(1.0f, area.bottom + reach.y));
}

void FillOffsetTable()
{
    OffsetTable.clear();
    OffsetTable.reserve(kOffsetCount);
    for (size_t k = 0; k < kOffsetCount; ++k)
    {
        const float y = RandomGaussian();
        const float x = RandomGaussian();
        OffsetTable.emplace_back(x, y);
    }
}
}

const std::vector<std::pair<float, float>>& CRandomBlur::GetOffsetTable()
{
    return OffsetTable;
}

CRandomBlur::CRandomBlur(Ogre::SceneManager* sceneManager, const Ogre::TexturePtr& source, int32_t size,
                         bool keepResult, bool)
    : m_Source(source)
    , m_SceneManager(sceneManager)
    , m_KeepResult(keepResult)
    , m_AskedSize(size)
{
    if (!m_SceneManager)
        ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS, "No scene manager for the blur.", "CRandomBlur::CRandomBlur");
    LoadedMaterial(kMaterial, "CRandomBlur::CRandomBlur");
    FillOffsetTable();
    MaxIterations = 5;
    MaxSamples = 4;
    DisplacementStep = 0.0001f;
    Threshold = 5;

    const std::string materialName = MakeUniqueName(kMaterial);
    CloneMaterialDefaultGroup(kMaterial, materialName);
    m_Material = Ogre::MaterialManager::getSingleton().getByName(materialName);
    m_Material->load();

    m_Node = m_SceneManager->getRootSceneNode()->createChildSceneNode(MakeUniqueName("BlurNode"));
    m_Quad.reset(new Ogre::Rectangle2D(true, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY));
    m_Quad->setCorners(-1.0f, 1.0f, 1.0f, -1.0f);
    m_Quad->setBoundingBox(Ogre::AxisAlignedBox(-1000000.0f, -1000000.0f, -1000000.0f, 1000000.0f, 1000000.0f,
                                                1000000.0f));
    m_Quad->setMaterial(m_Material);
    m_Quad->setVisibilityFlags(kQuadFlags);
    m_Node->attachObject(m_Quad.get());

    FitTextures();
    Ogre::Root::getSingleton().addFrameListener(this);
    if (MaterialReloader* reloader = MaterialReloader::getSingletonPtr())
        reloader->AddCallback(kMaterial, [](const std::string& cloneName) {
            CloneMaterialDefaultGroup(kMaterial, cloneName);
        });
}

Ogre::TexturePtr CRandomBlur::MakeTexture(unsigned width, unsigned height) const
{
    const Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().createManual(
        MakeUniqueName(kMaterial), Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_2D, width, height, 1, 0, Ogre::PF_R8G8B8,
        Ogre::TU_RENDERTARGET);
    Ogre::RenderTarget* target = texture->getBuffer()->getRenderTarget();
    Ogre::Viewport* viewport = target->addViewport(FirstCamera(m_SceneManager));
    viewport->setClearEveryFrame(false, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
    viewport->setBackgroundColour(Ogre::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
    viewport->setOverlaysEnabled(false);
    viewport->setVisibilityMask(kQuadFlags);
    viewport->setAutoUpdated(false);
    target->setAutoUpdated(false);
    return texture;
}

void CRandomBlur::RemoveTextures()
{
    m_Result.reset();
    for (Ogre::TexturePtr& texture : m_Textures)
    {
        if (texture)
            Ogre::TextureManager::getSingleton().remove(texture->getName(),
                                                        Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
        texture.reset();
    }
}

void CRandomBlur::FitTextures()
{
    const unsigned asked = unsigned(std::abs(m_AskedSize));
    const unsigned side = asked != 0 ? ServedViewSize::Of(nullptr).FitSide(asked) : 0;
    const unsigned sourceWidth = unsigned(m_Source->getWidth());
    const unsigned sourceHeight = unsigned(m_Source->getHeight());
    unsigned width = asked != 0 ? side : sourceWidth;
    unsigned height = asked != 0 ? side : sourceHeight;
    if (m_WithinTheSource)
    {
        width = std::min(width, sourceWidth);
        height = std::min(height, sourceHeight);
    }
    if (m_Textures[0] && m_Textures[0]->getWidth() == width && m_Textures[0]->getHeight() == height)
        return;
    RemoveTextures();
    for (Ogre::TexturePtr& texture : m_Textures)
        texture = MakeTexture(width, height);
    rendered = false;
}

bool CRandomBlur::frameStarted(const Ogre::FrameEvent&)
{
    FitTextures();
    return true;
}

CRandomBlur::~CRandomBlur()
{
    if (Ogre::Root* root = Ogre::Root::getSingletonPtr())
        root->removeFrameListener(this);
    RemoveTextures();
    if (SceneManagerExists(m_SceneManager))
    {
        m_Node->detachObject(m_Quad.get());
        m_SceneManager->destroySceneNode(m_Node);
    }
}

void CRandomBlur::SetTotalBlur(int32_t amount)
{
    if (amount != m_TotalBlur)
        rendered = false;
    m_TotalBlur = amount;
    if (amount <= 0)
    {
        iterations = 0;
        samples = 0;
        displacement = 0.0f;
    }
    else if (amount < Threshold)
    {
        // Single precision on purpose: 3 x 5 x 0.2 must stay 3.
        const float fraction = 1.0f / float(Threshold);
        iterations = int32_t(float(MaxIterations) * float(amount) * fraction);
        samples = int32_t(float(MaxSamples) * float(amount) * fraction);
        displacement = kMinimalDisplacement;
    }
    else
    {
        iterations = MaxIterations;
        samples = MaxSamples;
        displacement = float(amount - Threshold) * DisplacementStep + kMinimalDisplacement;
    }
}

void CRandomBlur::SetSettings(int32_t newIterations, int32_t newSamples, float newDisplacement)
{
    if (newIterations != iterations || newSamples != samples || newDisplacement != displacement)
        rendered = false;
    iterations = std::max(0, newIterations);
    samples = std::max(0, newSamples);
    displacement = newDisplacement;
}

namespace
{
bool IsEmpty(const Ogre::FloatRect& area)
{
    return area.right <= area.left || area.bottom <= area.top;
}

Ogre::FloatRect Intersection(const Ogre::FloatRect& a, const Ogre::FloatRect& b)
{
    return Ogre::FloatRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                           std::min(a.bottom, b.bottom));
}

// The pixels of a draw of taps that read the area of a picture of width x height.
Ogre::FloatRect ReachingInto(const Ogre::FloatRect& area, const BlurTaps& taps, unsigned width, unsigned height)
{
    if (IsEmpty(area))
        return area;
    const float across = taps.ReachAcross(width);
    const float up = taps.ReachUp(height);
    return Ogre::FloatRect(area.left - across, area.top - up, area.right + across, area.bottom + up);
}
}

Ogre::TexturePtr CRandomBlur::Render()
{
    if (samples == 0 || iterations == 0 || std::fabs(double(displacement)) < 0.0000001)
        return m_Source;
    if (m_KeepResult && rendered && !sourceChanged && !m_ChangedArea)
        return m_Result;

    const std::vector<BlurTaps> draws = PlanDraws();
    const Ogre::FloatRect drawnArea = DrawnArea();
    // Each draw keeps to the drawn area (the pixels a later draw reads lie
    // within it, since the later draws' reach is part of its widening, and so
    // do those an earlier draw can have made other than black), or to the
    // pixels that depend on the changed part of the source: what the draw
    // before drew again, widened by this draw's reach.
    std::optional<Ogre::FloatRect> changed;
    if (CanDrawTheChangeOnly(draws, drawnArea))
        changed = m_ChangedArea;
    // A picture drawn whole from a source that is black outside its content
    // area starts black; one drawn again in part keeps the last rendering's
    // black around the part.
    const bool clearFirst = !changed && m_ContentArea != kWholePicture;
    sourceChanged = false;
    m_ChangedArea.reset();
    Ogre::TexturePtr current = m_Source;
    for (const BlurTaps& taps : draws)
    {
        const Ogre::TexturePtr& to = current == m_Textures[0] ? m_Textures[1] : m_Textures[0];
        Ogre::FloatRect area = drawnArea;
        if (changed)
        {
            changed = Intersection(ReachingInto(*changed, taps, unsigned(current->getWidth()),
                                                unsigned(current->getHeight())),
                                   drawnArea);
            area = *changed;
        }
        DrawTaps(taps, current, to, area, clearFirst);
        current = to;
    }
    m_Result = current;
    m_DrawnTaps = draws;
    m_DrawnArea = drawnArea;
    rendered = true;
    return m_Result;
}

std::vector<BlurTaps> CRandomBlur::PlanDraws() const
{
    const unsigned width = unsigned(m_Textures[0]->getWidth());
    const unsigned height = unsigned(m_Textures[0]->getHeight());
    // Each draw waits for the one before: fewer draws are faster.
    std::vector<BlurTaps> draws;
    for (int i = 0; i < iterations; ++i)
    {
        const bool fromSource = i == 0;
        const unsigned fromWidth = fromSource ? unsigned(m_Source->getWidth()) : width;
        const unsigned fromHeight = fromSource ? unsigned(m_Source->getHeight()) : height;
        BlurTaps taps = IterationTaps(i, fromWidth, fromHeight);
        if (taps.Copies(fromWidth, fromHeight) && fromWidth == width && fromHeight == height)
            continue;
        if (!draws.empty() && draws.back().KeepsTheRange())
        {
            BlurTaps folded = draws.back().FollowedBy(taps, width, height);
            if (folded.Taps().size() <= size_t(kMaxSamplesPerPass))
            {
                draws.back() = std::move(folded);
                continue;
            }
        }
        draws.push_back(std::move(taps));
    }
    return draws;
}

bool CRandomBlur::CanDrawTheChangeOnly(const std::vector<BlurTaps>& draws, const Ogre::FloatRect& drawnArea) const
{
    // With more draws than textures, a texture ends a rendering with the
    // picture of a later draw: the next rendering's draw into it would build
    // on the wrong picture around its area. Draws of several groups clear
    // their picture first.
    const auto drawnInOne = [](const BlurTaps& taps) { return taps.Taps().size() <= size_t(kMaxSamplesPerPass); };
    return m_ChangedArea && !sourceChanged && rendered && m_Result && draws.size() <= m_Textures.size() &&
           std::all_of(draws.begin(), draws.end(), drawnInOne) && draws == m_DrawnTaps &&
           drawnArea == m_DrawnArea;
}

void CRandomBlur::SetReadArea(const Ogre::FloatRect& area)
{
    if (area != m_ReadArea)
        rendered = false;
    m_ReadArea = area;
}

Ogre::Vector2 CRandomBlur::Reach() const
{
    Ogre::Vector2 reach = Ogre::Vector2::ZERO;
    if (samples == 0 || std::fabs(double(displacement)) < 0.0000001)
        return reach;
    const unsigned width = unsigned(m_Textures[0]->getWidth());
    const unsigned height = unsigned(m_Textures[0]->getHeight());
    for (int i = 0; i < iterations; ++i)
    {
        const unsigned fromWidth = i == 0 ? unsigned(m_Source->getWidth()) : width;
        const unsigned fromHeight = i == 0 ? unsigned(m_Source->getHeight()) : height;
        const BlurTaps taps = IterationTaps(i, fromWidth, fromHeight);
        reach.x += taps.ReachAcross(fromWidth);
        reach.y += taps.ReachUp(fromHeight);
    }
    return reach;
}

void CRandomBlur::SourceChangedWithin(const Ogre::FloatRect& area)
{
    if (!m_ChangedArea)
        m_ChangedArea = area;
    else if (IsEmpty(*m_ChangedArea))
        *m_ChangedArea = area;
    else if (!IsEmpty(area))
        m_ChangedArea = Ogre::FloatRect(std::min(m_ChangedArea->left, area.left), std::min(m_ChangedArea->top, area.top),
                                        std::max(m_ChangedArea->right, area.right),
                                        std::max(m_ChangedArea->bottom, area.bottom));
}

Ogre::FloatRect CRandomBlur::SourceArea() const
{
    return WidenedWithinThePicture(m_ReadArea, Reach());
}

void CRandomBlur::SetContentArea(const Ogre::FloatRect& area)
{
    if (area != m_ContentArea)
        rendered = false;
    m_ContentArea = area;
}

Ogre::FloatRect CRandomBlur::DrawnArea() const
{
    const Ogre::Vector2 reach = Reach();
    const Ogre::FloatRect source = WidenedWithinThePicture(m_ReadArea, reach);
    // A black source leaves nothing to draw.
    if (m_ContentArea.width() <= 0.0f || m_ContentArea.height() <= 0.0f)
        return Ogre::FloatRect(source.left, source.top, source.left, source.top);
    const Ogre::FloatRect content = WidenedWithinThePicture(m_ContentArea, reach);
    const float left = std::max(source.left, content.left);
    const float top = std::max(source.top, content.top);
    return Ogre::FloatRect(left, top, std::max(left, std::min(source.right, content.right)),
                           std::max(top, std::min(source.bottom, content.bottom)));
}

BlurTaps CRandomBlur::IterationTaps(int iteration, unsigned fromWidth, unsigned fromHeight) const
{
    // The iteration's entries, centred on their mean so that the picture does not drift.
    const size_t first = size_t(iteration) * size_t(samples);
    const auto entry = [first](int j) -> const std::pair<float, float>& {
        return OffsetTable[(first + size_t(j)) % OffsetTable.size()];
    };
    float meanX = 0.0f;
    float meanY = 0.0f;
    for (int j = 0; j < samples; ++j)
    {
        meanX += entry(j).first;
        meanY += entry(j).second;
    }
    meanX /= float(samples);
    meanY /= float(samples);
    const float halfTexelX = 0.5f / float(fromWidth);
    const float halfTexelY = 0.5f / float(fromHeight);

    BlurTaps taps;
    if (samples == 1)
    {
        taps.Add(1.0f, (entry(0).first - meanX) * displacement + halfTexelX,
                 (entry(0).second - meanY) * displacement + halfTexelY);
        return taps;
    }
    const float weight = (1.0f / float(samples)) * (advanced ? factor : 1.0f);
    for (int j = 0; j < samples; ++j)
        taps.Add(weight, ((entry(j).first - meanX) + halfTexelX) * displacement,
                 ((entry(j).second - meanY) + halfTexelY) * displacement);
    return taps;
}

void CRandomBlur::DrawTaps(const BlurTaps& taps, const Ogre::TexturePtr& from, const Ogre::TexturePtr& to,
                           const Ogre::FloatRect& area, bool clearFirst)
{
    Ogre::Viewport* viewport = to->getBuffer()->getRenderTarget()->getViewport(0);
    Ogre::Pass* pass = FirstPass(*m_Material);
    const std::vector<BlurTaps::Tap>& all = taps.Taps();
    // One draw covers its area and replaces what it held; the draws of
    // several groups add up over black.
    const bool oneDraw = all.size() <= size_t(kMaxSamplesPerPass);
    if (!oneDraw || clearFirst)
        viewport->clear(Ogre::FBT_COLOUR, Ogre::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
    if (IsEmpty(area))
        return;
    pass->setSceneBlending(oneDraw ? Ogre::SBT_REPLACE : Ogre::SBT_ADD);
    pass->getTextureUnitStates().at(0)->setTexture(from);
    Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
    KeepToTheArea(viewport, area);
    for (size_t start = 0; start < all.size(); start += size_t(kMaxSamplesPerPass))
    {
        const size_t count = std::min(size_t(kMaxSamplesPerPass), all.size() - start);
        float weights[kMaxSamplesPerPass] = {};
        float offsets[2 * kMaxSamplesPerPass] = {};
        for (size_t j = 0; j < count; ++j)
        {
            const BlurTaps::Tap& tap = all[start + j];
            weights[j] = tap.weight;
            offsets[2 * j] = tap.x;
            offsets[2 * j + 1] = tap.y;
        }
        parameters->setNamedConstant("factor", weights, kMaxSamplesPerPass, 1);
        parameters->setNamedConstant("displacement", offsets, 2 * kMaxSamplesPerPass, 1);
        parameters->setNamedConstant("iterations", int(count));
        DrawQuad(pass, viewport);
    }
    Ogre::Root::getSingleton().getRenderSystem()->setScissorTest(false);
}

void CRandomBlur::KeepToTheArea(Ogre::Viewport* viewport, const Ogre::FloatRect& area)
{
    if (area.left <= 0.0f && area.top <= 0.0f && area.right >= 1.0f && area.bottom >= 1.0f)
        return;
    const float width = float(viewport->getActualWidth());
    const float height = float(viewport->getActualHeight());
    Ogre::RenderSystem* renderSystem = Ogre::Root::getSingleton().getRenderSystem();
    // The render system sets its scissor box to a viewport it switches to:
    // the viewport comes first, and the draws find it set.
    renderSystem->_setViewport(viewport);
    renderSystem->setScissorTest(true, Ogre::Rect(long(std::floor(area.left * width)), long(std::floor(area.top * height)),
                                                  long(std::ceil(area.right * width)),
                                                  long(std::ceil(area.bottom * height))));
}

void CRandomBlur::DrawQuad(Ogre::Pass* pass, Ogre::Viewport* viewport)
{
    Ogre::RenderOperation operation;
    m_Quad->getRenderOperation(operation);
    DrawOperationManually(m_SceneManager, operation, pass, viewport, Ogre::Affine3::IDENTITY, Ogre::Affine3::IDENTITY,
                          Ogre::Matrix4::IDENTITY);
}
