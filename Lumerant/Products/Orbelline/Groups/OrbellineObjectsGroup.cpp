#include "Orbelline/Groups/OrbellineObjectsGroup.h"

#include "Orbelline/Captions/CaptionKey.h"
#include "Orbelline/Groups/FontScaling.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/Weather/Weather.h"

#include <CGlobalTimer.h>
#include <EngineLog.h>
#include <MaterialCloning.h>
#include <SpanModeCameraControl.h>
#include <TextureFont.h>
#include <TuningControl.h>
#include <util.h>

#include <OgreBillboard.h>
#include <OgreBillboardSet.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreViewport.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Orbelline3D
{
namespace
{
constexpr uint32_t kNoCaption = 0xFFFFFFFFu;
// cos 5°: records closer than this to each other may overlap on the screen.
constexpr float kNeighbourCos = 0.9961947f;
constexpr unsigned kPointPool = 400;
constexpr uint8_t kPointQueueGroup = 58;
constexpr float kFallbackViewHeight = 1024.0f;

std::atomic<unsigned> g_PointSetCounter{0};

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// 1 at −scale = start, 0 at −scale = end; a range of no length is a step.
float FadeFactor(float scale, const COrbellineObjectsGroup::Pair& range)
{
    if (range.first == range.second)
        return -scale <= range.first ? 1.0f : 0.0f;
    return Clamp01((-scale - range.second) / (range.first - range.second));
}

bool Overlap(const float a[4], const float b[4])
{
    return a[0] < b[0] + b[2] && a[0] + a[2] > b[0] && a[1] < b[1] + b[3] && a[1] + a[3] > b[1];
}

void ScreenRectOf(const OrbellineObject& record, float rect[4])
{
    rect[0] = record.screenX;
    rect[1] = record.screenY;
    rect[2] = record.screenWidth;
    rect[3] = record.screenHeight;
}

// A rectangle in pixels of one display as the rectangle in the span that the
// captions of every display are compared in.
CCaptionBatch::Rect ToSpanCoordinates(const CCaptionBatch::Rect& rect, const SpanDisplayRect& display,
                                      const SpanDisplayRect& span)
{
    return CCaptionBatch::Rect{rect.x / display.scale + (display.x + 0.5f) * span.w,
                               rect.y / display.scale + (display.y + 0.5f) * span.h, rect.width / display.scale,
                               rect.height / display.scale};
}

Ogre::ColourValue FromBytes(float r, float g, float b)
{
    return Ogre::ColourValue(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
}

// The display being drawn of a picture that spans several displays: its
// index and layout in the span, and the span itself.
struct SpanView
{
    int index = -1;
    const SpanDisplayRect* display = nullptr;
    const CSpanModeCameraControl* control = nullptr;

    bool Active() const { return display != nullptr; }
    uint32_t Bit() const { return 1u << index; }
};

// Span mode while the span control draws one of its displays (an index
// beyond its displays or the display mask counts as none).
SpanView CurrentSpanView()
{
    SpanView view;
    const CSpanModeCameraControl* control = CSpanModeCameraControl::getSingletonPtr();
    if (control == nullptr)
        return view;
    const int index = control->GetCurrentDisplay();
    if (index < 0 || index >= 32 || static_cast<size_t>(index) >= control->GetDisplayRects().size())
        return view;
    view.index = index;
    view.display = &control->GetDisplayRects()[static_cast<size_t>(index)];
    view.control = control;
    return view;
}
}

COrbellineObjectsGroup::COrbellineObjectsGroup() = default;

COrbellineObjectsGroup::~COrbellineObjectsGroup()
{
    if (m_Points != nullptr)
    {
        Ogre::SceneManager* sceneManager = m_Points->_getManager();
        Ogre::SceneNode* node = m_Points->getParentSceneNode();
        if (node != nullptr)
            node->detachAllObjects();
        sceneManager->destroyBillboardSet(m_Points);
        if (node != nullptr)
            sceneManager->destroySceneNode(node);
    }
    m_CaptionBatch.reset();
}

CaptionHandle COrbellineObjectsGroup::HandleOf(const OrbellineObject& record)
{
    return CaptionHandle{record.captionBatch, record.captionIndex};
}

void COrbellineObjectsGroup::SetHeightReduction(float factor)
{
    m_fHeightScale = factor;
    for (OrbellineObject& record : m_Records)
    {
        const float length = record.position.length();
        if (length <= 0.0f)
            continue;
        record.captionAnchor = record.position / length * ((length - m_fRadius) * factor + m_fRadius);
        if (record.pointBillboard)
            record.pointBillboard->setPosition(m_bUnreducedPoints ? record.position : record.captionAnchor);
    }
}

void COrbellineObjectsGroup::AddObject(OrbellineObject& record)
{
    if (m_Points != nullptr)
    {
        record.pointBillboard = m_Points->createBillboard(record.position, Ogre::ColourValue::White);
        record.hasPoint = true;
    }
    record.captionAnchor = record.position;
    record.ownerGroup = this;
    m_Records.push_back(record);
}

void COrbellineObjectsGroup::CreatePoints(Ogre::SceneManager* sceneManager, const Ogre::FloatRect& textureRect,
                                          unsigned index)
{
    if (sceneManager == nullptr)
        return;
    const std::string materialName = FormatString("bb2_Points %02lu", static_cast<unsigned long>(index));
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    if (!materials.resourceExists(materialName, Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME) &&
        CloneMaterial("Points", materialName, ""))
    {
        Ogre::Pass* pass = materials.getByName(materialName)->getTechnique(0)->getPass(0);
        if (pass->getNumTextureUnitStates() > 0)
            pass->getTextureUnitState(0)->setTextureName(FormatString("Points%02i.tga", static_cast<int>(index)));
    }
    if (const Ogre::MaterialPtr material = materials.getByName(materialName))
    {
        material->setCullingMode(Ogre::CULL_NONE);
        material->setDepthCheckEnabled(false);
    }
    const std::string setName = "Billboard" + std::to_string(++g_PointSetCounter);
    m_Points = sceneManager->createBillboardSet(setName, kPointPool);
    m_Points->setMaterialName(materialName);
    m_Points->setDefaultDimensions(m_fBillboardSize, m_fBillboardSize);
    m_Points->setTextureCoords(&textureRect, 1);
    sceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(m_Points);
    m_Points->setRenderQueueGroup(kPointQueueGroup);
}

void COrbellineObjectsGroup::SetFont(TextureFont* font, const std::string& outlineTextureName)
{
    m_Font = font;
    m_OutlineTextureName = outlineTextureName;
    RebuildCaptions();
}

void COrbellineObjectsGroup::RebuildCaptions()
{
    if (m_CaptionBatch)
        CreateCaptions(m_CaptionBatch->GetBaseMaterialName());
}

void COrbellineObjectsGroup::AddToTuning(const std::string& typeName, TuningControl& tuning)
{
    SetTuningControl(&tuning);
    m_TypeName = typeName;
    const std::string group = "Objects." + typeName;
    AddParameterLink(group + ".Scale.StartDisappearing", group + ".Scale.EndDisappearing",
                     [this](float start, float end) { m_FadeRange = {start, end}; });
    AddParameterLink(group + ".Scale.StartDisappearing2", group + ".Scale.EndDisappearing2",
                     [this](float start, float end) { m_SecondFadeRange = {start, end}; });
    AddParameterLink(group + ".Scale.MinimalVisibleScale", [this](float value) { m_fMinimalVisibleScale = value; });
    AddParameterLink(group + ".Name.Shift.x", group + ".Name.Shift.y",
                     [this](float x, float y) { m_NameShift = {x, y}; });
    AddParameterLink(group + ".Scale.BaseScaleMax", [this](float value) { m_fMaxCaptionScale = value; });
    GetParameter(group + ".MinimalVisibleAlpha", 0.01f);
    AddParameterLink(group + ".MinimalVisibleAlpha", [this](float value) { m_fMinimalVisibleAlpha = value; });
    AddParameterLink(group + ".BillboardSize", [this](float value) { m_fBillboardSize = value; });
    AddParameterLink("Objects.ShadowColor.r", "Objects.ShadowColor.g", "Objects.ShadowColor.b",
                     [this](float r, float g, float b) { SetShadowColor(FromBytes(r, g, b)); });
    AddParameterLink(group + ".Name.ColorGeo.r", group + ".Name.ColorGeo.g", group + ".Name.ColorGeo.b",
                     [this](float r, float g, float b) {
                         m_CaptionColour = FromBytes(r, g, b);
                         RebuildCaptions();
                     });
    AddParameterLink(group + ".Name.Size.Min", group + ".Name.Size.Max",
                     [this](float minimum, float maximum) { m_CaptionSizeRange = {minimum, maximum}; });

    const bool upperCase = GetParameter(group + ".Uppercase", 0.0f) > 0.5f;
    CObjectsDB* database = CObjectsDB::getSingletonPtr();
    for (OrbellineObject& record : m_Records)
    {
        if (upperCase && record.hasCaption && database != nullptr)
            record.label = database->GetSceneObjectLabel(record.name, true);
        const std::string recordPrefix = group + ".Captions." + CaptionKey(record.name) + ".";
        record.individualParameters = GetParameter(recordPrefix + "UseIndividualParameters", 0.0f) > 0.5f;
        if (record.individualParameters)
            AddRecordTuning(record, recordPrefix);
    }

    m_fRadius = GetParameter("OrbellineRadius", 0.0f);
    GetParameter(group + ".CoverageScale.Min", 0.5f);
    GetParameter(group + ".CoverageScale.Max", 0.85f);
    AddParameterLink(group + ".CoverageScale.Min", group + ".CoverageScale.Max",
                     [this](float minimum, float maximum) { m_CoverScaleRange = {minimum, maximum}; });
    GetParameter(group + ".CoverageAnimationSpeed", 5.0f);
    AddParameterLink(group + ".CoverageAnimationSpeed", [this](float value) { m_fCoverEasingSpeed = value; });
    GetParameter(group + ".MinVisibleAlpha", 0.05f);
    AddParameterLink(group + ".MinVisibleAlpha", [this](float value) { m_fMinVisibleAlpha = value; });
    AddParameterLink(group + ".LightFactor", [this](float value) { m_fLightFactor = value; });
    m_fLineInterval = GetParameter("TextLineInterval", 0.0f);
    RebuildCaptions();
}

void COrbellineObjectsGroup::AddRecordTuning(OrbellineObject& record, const std::string& recordPrefix)
{
    const std::string name = record.name;
    const std::string colour = recordPrefix + "Name.ColorGeo.";
    GetParameter(colour + "r", m_CaptionColour.r * 255.0f);
    GetParameter(colour + "g", m_CaptionColour.g * 255.0f);
    GetParameter(colour + "b", m_CaptionColour.b * 255.0f);
    AddParameterLink(colour + "r", colour + "g", colour + "b", [this, name](float r, float g, float b) {
        m_IndividualCaptions[name].colour = FromBytes(r, g, b);
        RebuildCaptions();
    });
    GetParameter(recordPrefix + "Name.Size.Min", m_CaptionSizeRange.first);
    GetParameter(recordPrefix + "Name.Size.Max", m_CaptionSizeRange.second);
    AddParameterLink(recordPrefix + "Name.Size.Min", recordPrefix + "Name.Size.Max",
                     [this, name](float minimum, float maximum) {
                         IndividualCaption& caption = m_IndividualCaptions[name];
                         caption.minimumSize = minimum;
                         caption.maximumSize = maximum;
                     });
    if (m_bLivePositions)
        AddParameterLink(recordPrefix + "Name.Shift.x", recordPrefix + "Name.Shift.y",
                         [this, name](float x, float y) { m_IndividualNameShifts[name] = {x, y}; });
}

void COrbellineObjectsGroup::CreateCaptions(const std::string& baseMaterialName)
{
    m_CaptionBatch.reset();
    if (m_Font == nullptr)
        return;
    Ogre::SceneManager* sceneManager = Ogre::Root::getSingleton().getSceneManagers().begin()->second;
    m_CaptionBatch = std::make_unique<CCaptionBatch>(sceneManager, m_Font, m_OutlineTextureName, baseMaterialName);
    const float fontLine = m_Font->GetLineHeight();
    m_CaptionBatch->m_fLineHeight = m_fLineInterval >= 1.0f ? fontLine * m_fLineInterval / 122.0f : fontLine;
    m_CaptionBatch->m_fLetterSpacing = fontLine * m_fLetterSpacing / 122.0f;
    for (OrbellineObject& record : m_Records)
    {
        if (!record.hasCaption)
        {
            record.captionBatch = kNoCaption;
            record.captionIndex = 0;
            continue;
        }
        const auto individual = m_IndividualCaptions.find(record.name);
        const Ogre::ColourValue colour = record.individualParameters && individual != m_IndividualCaptions.end()
                                             ? individual->second.colour
                                             : m_CaptionColour;
        const CaptionHandle handle = m_CaptionBatch->AddCaption(record.label, colour, m_iCaptionFlags, record.flip);
        record.captionBatch = handle.batch;
        record.captionIndex = handle.index;
    }
    m_CaptionBatch->Build();
    m_CaptionBatch->SetShadowColor(m_ShadowColour);
    for (Ogre::Entity* entity : m_CaptionBatch->GetEntities())
        if (entity != nullptr)
            entity->setRenderQueueGroup(m_uRenderQueueGroup);
}

void COrbellineObjectsGroup::SetShadowColor(const Ogre::ColourValue& colour)
{
    m_ShadowColour = colour;
    if (m_CaptionBatch)
        m_CaptionBatch->SetShadowColor(colour);
}

void COrbellineObjectsGroup::SetLabelsSource(CWeather* weather)
{
    m_Weather = weather;
    if (weather == nullptr)
        return;
    for (const OrbellineObject& record : m_Records)
        if (record.weatherPlace != nullptr)
            weather->RegisterPlace(record.weatherPlace);
}

OrbellineObject* COrbellineObjectsGroup::FindObject(const std::string& name)
{
    for (OrbellineObject& record : m_Records)
        if (record.name == name)
            return &record;
    return nullptr;
}

void COrbellineObjectsGroup::FindNeighbours(COrbellineObjectsGroup& other)
{
    for (OrbellineObject& a : m_Records)
    {
        const Ogre::Vector3 direction = a.position.normalisedCopy();
        for (OrbellineObject& b : other.m_Records)
        {
            if (&a == &b)
                continue;
            if (b.position.squaredLength() <= 1.0f || direction.dotProduct(b.position.normalisedCopy()) >= kNeighbourCos)
                a.neighbours.push_back(&b);
        }
    }
}

size_t COrbellineObjectsGroup::UpdateVisibility(float scale, bool weatherOverlap, bool overlapTest, bool easing)
{
    m_fFadeFactor = FadeFactor(scale, m_FadeRange);
    m_fSecondFadeFactor = FadeFactor(scale, m_SecondFadeRange);
    const float span = m_CoverScaleRange.second - m_CoverScaleRange.first;
    const float coverage = span != 0.0f ? Clamp01((scale - m_CoverScaleRange.first) / span)
                                        : (scale >= m_CoverScaleRange.first ? 1.0f : 0.0f);
    m_fCoverAlpha = 0.25f + 0.75f * coverage;
    float step = 1.0f;
    if (easing)
    {
        const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
        step = Clamp01((timer != nullptr ? timer->delta : 0.0f) * m_fCoverEasingSpeed);
    }

    size_t changes = 0;
    for (OrbellineObject& record : m_Records)
    {
        if (!record.hasCaption || record.displayMask == 0)
        {
            record.captionCoverAlpha = 1.0f;
            record.weatherCoverAlpha = 1.0f;
            continue;
        }
        if (overlapTest)
        {
            const Coverage coverage = TestCoverage(record, weatherOverlap);
            changes += coverage.caption != record.captionCovered ? 1 : 0;
            if (weatherOverlap)
                changes += coverage.weatherLabel != record.weatherLabelCovered ? 1 : 0;
            record.captionCovered = coverage.caption;
            record.weatherLabelCovered = coverage.weatherLabel;
        }
        auto ease = [&](float alpha, bool covered) {
            return Clamp01((1.0f - step) * alpha + step * (covered ? m_fCoverAlpha : 1.0f));
        };
        record.captionCoverAlpha = ease(record.captionCoverAlpha, record.captionCovered);
        record.weatherCoverAlpha = ease(record.weatherCoverAlpha, record.weatherLabelCovered);
    }
    return changes;
}

bool COrbellineObjectsGroup::WeatherRect(const OrbellineObject& record, float rect[4]) const
{
    const WeatherPlace* place = record.weatherPlace;
    if (m_Weather == nullptr || place == nullptr)
        return false;
    const CCaptionBatch::Rect icon = m_Weather->IconRect(*place);
    const CCaptionBatch::Rect caption = m_Weather->CaptionRect(*place);
    const float left = std::min(icon.x, caption.x);
    const float top = std::min(icon.y, caption.y);
    const float right = std::max(icon.x + icon.width, caption.x + caption.width);
    const float bottom = std::max(icon.y + icon.height, caption.y + caption.height);
    rect[0] = left;
    rect[1] = top;
    rect[2] = right - left;
    rect[3] = bottom - top;
    return true;
}

COrbellineObjectsGroup::Coverage COrbellineObjectsGroup::TestCoverage(OrbellineObject& record, bool weatherOverlap)
{
    Coverage coverage;
    float extra[4];
    const bool hasExtra = weatherOverlap && WeatherRect(record, extra);
    float own[4];
    ScreenRectOf(record, own);

    for (auto it = m_CoveringObjects.begin(); it != m_CoveringObjects.end();)
    {
        const std::shared_ptr<CCoveringObject> covering = it->lock();
        if (!covering)
        {
            it = m_CoveringObjects.erase(it);
            continue;
        }
        if (covering->IntersectsScreenRect(own))
        {
            coverage.caption = true;
            break;
        }
        ++it;
    }

    for (const OrbellineObject* neighbour : record.neighbours)
    {
        if (coverage.caption && (!hasExtra || coverage.weatherLabel))
            break;
        const bool takesPart = neighbour->placed && (neighbour->displayMask & record.displayMask) != 0 &&
                               !neighbour->captionCovered &&
                               (neighbour->ownerGroup != record.ownerGroup ||
                                neighbour->relativeSize >= record.relativeSize);
        if (!takesPart)
            continue;
        float other[4];
        ScreenRectOf(*neighbour, other);
        if (!coverage.caption)
            coverage.caption = Overlap(own, other);
        if (hasExtra && !coverage.weatherLabel)
            coverage.weatherLabel = Overlap(extra, other);
    }
    return coverage;
}

void COrbellineObjectsGroup::RemovePoint(OrbellineObject& record)
{
    if (record.pointBillboard == nullptr)
        return;
    if (m_Points != nullptr)
        m_Points->removeBillboard(record.pointBillboard);
    record.pointBillboard = nullptr;
}

void COrbellineObjectsGroup::UpdateCaptions(Ogre::Camera* scalingCamera, Ogre::Camera* viewCamera,
                                            const Ogre::Matrix4& worldTransform, bool hidden, bool showFlagged)
{
    const bool weatherMode = m_bWeatherLabels && m_Weather != nullptr && m_Weather->HasReadings();
    Ogre::Viewport* viewport = viewCamera->getViewport();
    if (viewport == nullptr)
        return;
    const SpanView span = CurrentSpanView();
    float width = static_cast<float>(viewport->getActualWidth());
    float height = static_cast<float>(viewport->getActualHeight());
    if (span.Active())
    {
        width = span.display->w * span.control->GetSpanRect().w * span.display->scale;
        height = span.display->h * span.control->GetSpanRect().h * span.display->scale;
    }

    if (hidden && !weatherMode)
    {
        if (m_CaptionBatch)
            m_CaptionBatch->Update();
        for (OrbellineObject& record : m_Records)
            record.placed = false;
        return;
    }

    const Ogre::Matrix4 viewProjection = viewCamera->getProjectionMatrix() * viewCamera->getViewMatrix();
    const Ogre::Matrix4 projection = viewProjection * worldTransform;

    const Ogre::Viewport* scalingViewport = scalingCamera != nullptr ? scalingCamera->getViewport() : nullptr;
    float viewHeight =
        scalingViewport != nullptr ? static_cast<float>(scalingViewport->getActualHeight()) : kFallbackViewHeight;
    if (span.Active())
        viewHeight = FontScaling::DisplayFactor * span.control->GetSpanRect().h;
    const float captionSize = FontScaling::CaptionSize(viewHeight / FontScaling::DisplayFactor);
    const float size = captionSize * FontScaling::FontSizeFactor;
    const float shiftRatio = (m_iCaptionFlags & CCaptionBatch::kAboveAnchor) != 0 ? 1.0f / FontScaling::FontSizeFactor
                                                                                  : 1.0f;
    const float pointScale = viewHeight * (viewHeight <= FontScaling::MinHeight ? FontScaling::MinHeightScale : 1.0f) /
                             FontScaling::DisplayFactor / 1200.0f * FontScaling::FontSizeFactor;
    const Ogre::Vector3 eye = viewCamera->getDerivedPosition();
    const Ogre::Vector3 up = viewCamera->getDerivedUp();
    const float fontLine = m_Font != nullptr ? m_Font->GetLineHeight() : 1.0f;

    Ogre::Vector3 sunDirection = Ogre::Vector3::ZERO;
    const bool lit = m_bLighting && m_fLightFactor > 0.01f && viewCamera->getSceneManager()->hasLight("Sun");
    if (lit)
        sunDirection = viewCamera->getSceneManager()->getLight("Sun")->getDerivedDirection();

    for (OrbellineObject& record : m_Records)
    {
        record.placed = false;
        record.displayMask = span.Active() ? record.displayMask & ~span.Bit() : 0;
        if ((record.extra && !showFlagged) || !record.hasCaption)
        {
            RemovePoint(record);
            continue;
        }
        if (record.weatherPlace == nullptr && hidden)
            continue;

        const Ogre::Vector3 p = m_bLivePositions ? record.position : record.captionAnchor;
        const Ogre::Vector3 toPoint = p - eye;
        const float lengths = p.length() * toPoint.length();
        const float cosine = lengths > 0.0f ? p.dotProduct(toPoint) / lengths : 0.0f;
        if (!m_bLivePositions && cosine > 0.0f)
        {
            RemovePoint(record);
            continue;
        }
        const Ogre::Vector4 clip = projection * Ogre::Vector4(p.x, p.y, p.z, 1.0f);
        if (clip.w < 0.0f)
            continue;
        const float u = (clip.x / clip.w + 1.0f) / 2.0f;
        const float v = 0.5f - 0.5f * clip.y / clip.w;
        if (u < -0.4f || u > 1.15f || v < -0.05f || v > 1.15f)
        {
            RemovePoint(record);
            continue;
        }
        record.displayMask = span.Active() ? record.displayMask | span.Bit() : 1;

        Pair range = m_CaptionSizeRange;
        const auto individual = m_IndividualCaptions.find(record.name);
        if (record.individualParameters && individual != m_IndividualCaptions.end())
            range = {individual->second.minimumSize, individual->second.maximumSize};
        const float sizeFactor = (1.0f - record.relativeSize) * range.first + record.relativeSize * range.second;
        float sx = u * width;
        float sy = v * height;
        float alpha = 1.0f;

        const float limit = m_fMaxCaptionScale * m_fDisplayScale * pointScale;
        float shiftMultiplier = 1.0f;
        float pointRatio = 1.0f;
        float raw = 0.0f;
        if (m_bLivePositions)
        {
            const Ogre::Vector3 q = worldTransform * p + up * size * p.length() / 600.0f;
            const Ogre::Vector4 top = viewProjection * Ogre::Vector4(q.x, q.y, q.z, 1.0f);
            raw = (top.y / top.w - clip.y / clip.w) * height;
        }
        else
        {
            const Ogre::Vector3 q = p + up * size;
            const Ogre::Vector4 top = viewProjection * Ogre::Vector4(q.x, q.y, q.z, 1.0f);
            raw = (top.y / top.w - clip.y / clip.w) * height;
            alpha = AlphaPlaneAngles::HorizonAlpha(1.0f - std::fabs(cosine));
        }
        // A degenerate view (no height on the screen) shows nothing.
        const float projected = std::clamp(raw, 0.0f, limit);
        if (raw > 0.0f && projected > 0.0f)
        {
            if (m_bLivePositions)
                shiftMultiplier = raw / projected;
            else
                pointRatio = projected / raw;
        }
        const float pixelSize = projected * sizeFactor;
        shiftMultiplier *= shiftRatio;

        alpha *= record.captionCoverAlpha * (record.secondRange ? m_fSecondFadeFactor : m_fFadeFactor);
        const float minimum = m_fMinimalVisibleScale * m_fDisplayScale;
        if (pixelSize < minimum || pixelSize <= 0.0f)
        {
            RemovePoint(record);
            continue;
        }
        alpha *= Clamp01((pixelSize - minimum) * 0.1f);
        record.alpha = alpha;

        if (record.pointBillboard == nullptr && m_Points != nullptr && !hidden)
            record.pointBillboard = m_Points->createBillboard(p, Ogre::ColourValue(1, 1, 1, alpha));
        else if (record.pointBillboard != nullptr)
            record.pointBillboard->setColour(Ogre::ColourValue(1, 1, 1, alpha));
        if (record.pointBillboard != nullptr)
        {
            const float pointSize = size * m_fBillboardSize * pointRatio * sizeFactor;
            record.pointBillboard->setDimensions(pointSize, pointSize);
        }

        Pair shift = m_NameShift;
        const auto individualShift = m_IndividualNameShifts.find(record.name);
        if (record.individualParameters && m_bLivePositions && individualShift != m_IndividualNameShifts.end())
            shift = individualShift->second;
        const float flip = record.flip ? -1.0f : 1.0f;
        sx += shiftMultiplier * record.captionShiftFactor * flip * pixelSize * shift.first;
        sy += pixelSize * shift.second * shiftMultiplier * record.captionShiftFactor;

        if (weatherMode && record.weatherPlace != nullptr)
        {
            WeatherPlace& place = *record.weatherPlace;
            const float captionHeight = m_CaptionBatch ? m_CaptionBatch->GetCaptionSize(HandleOf(record)).y : 0.0f;
            place.anchor[0] = sx;
            place.anchor[1] = sy - (captionHeight - fontLine) * pixelSize / fontLine;
            place.alpha = record.weatherCoverAlpha * alpha;
            place.scale = pixelSize / 122.0f;
            place.captionOnTheLeft = record.flip;
            m_Weather->DrawPlace(&place);
        }

        if (!hidden && m_CaptionBatch)
        {
            float light = 1.0f;
            if (lit)
                light = Clamp01(0.5f - p.normalisedCopy().dotProduct(sunDirection) * m_fLightFactor);
            record.placed = alpha > m_fMinVisibleAlpha;
            const float position[2] = {sx, sy};
            m_CaptionBatch->SetCaptionParameters(HandleOf(record), position, pixelSize, alpha, light);
        }
    }

    if (!m_CaptionBatch)
        return;
    m_CaptionBatch->Update();
    for (OrbellineObject& record : m_Records)
    {
        // In span mode only the captions on this display move; the others keep
        // where the other displays put them.
        if (span.Active() && (record.displayMask & span.Bit()) == 0)
            continue;
        CCaptionBatch::Rect rect = record.hasCaption ? m_CaptionBatch->GetCaptionRect(HandleOf(record))
                                                     : CCaptionBatch::Rect{};
        if (span.Active() && span.control->GetDisplayRects().size() > 1)
            rect = ToSpanCoordinates(rect, *span.display, span.control->GetSpanRect());
        record.screenX = rect.x;
        record.screenY = rect.y;
        record.screenWidth = rect.width;
        record.screenHeight = rect.height;
    }
}
}
