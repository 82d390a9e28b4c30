#include "Orbelline/TimeZones/TimeZonesSystem.h"

#include "Orbelline/Lines/LineDrawer.h"
#include "Orbelline/Lines/LineRenderable.h"
#include "Orbelline/Time/TimeSettings.h"
#include "Orbelline/TimeZones/OutlineList.h"
#include "Orbelline/TimeZones/TimeZoneLineBuffers.h"
#include "Orbelline/TimeZones/TimeZoneOffset.h"
#include "Orbelline/TimeZones/ZoneClock.h"

#include <BlobCursor.h>
#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <EngineException.h>
#include <EngineLog.h>
#include <MaterialCloning.h>
#include <SetNamedConstantIfExists.h>
#include <TFile.h>
#include <TuningControl.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orbelline3D
{
namespace
{
const char* const kSssGroup = "TimeZonesSSS";
const char* const kLoadSssSignature = "void __cdecl Orbelline3D::CTimeZonesSystem::LoadSSS(const class "
                                      "std::basic_string<char,struct std::char_traits<char>,class "
                                      "std::allocator<char> > &)";
// The border points of the first batch; the second starts at its last one.
constexpr size_t kBatchSplit = 15000;
constexpr size_t kBatchCount = 2;
constexpr Ogre::ushort kHighlightPriority = 0;
constexpr Ogre::ushort kBorderPriority = 1000;

// The zones made from scene files in this process, numbered from 1.
uint32_t NextSceneFileZoneId()
{
    static uint32_t counter = 0;
    return ++counter;
}

float FrameTime()
{
    const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    return timer ? timer->delta : 0.0f;
}

Ogre::GpuProgramParametersSharedPtr TimeZonesSystemVertexParameters(const Ogre::MaterialPtr& material)
{
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    return pass->hasVertexProgram() ? pass->getVertexProgramParameters() : Ogre::GpuProgramParametersSharedPtr();
}

// The smallest diagonal of a pick object's world box: infinite for an
// infinite box, 0 for an empty one.
float ZoneSize(const CTimeZone& zone)
{
    float size = std::numeric_limits<float>::infinity();
    for (const auto& object : zone.pickObjects)
    {
        Ogre::AxisAlignedBox box = object->GetLocalBox();
        float diagonal = 0.0f;
        if (box.isInfinite())
            diagonal = std::numeric_limits<float>::infinity();
        else if (box.isFinite())
        {
            box.transform(object->GetWorldTransform());
            diagonal = box.getSize().length();
        }
        size = std::min(size, diagonal);
    }
    return size;
}

// The zone name of a name the scene may pass: a scene object's "TZ_" name
// with its two-character suffix, or the zone's own.
std::string ZoneNameOf(const std::string& name)
{
    if (name.size() >= 6 && name.compare(0, 3, "TZ_") == 0)
        return name.substr(3, name.size() - 5);
    return name;
}
}

CTimeZonesSystem::CTimeZonesSystem(TuningControl* tuning, Ogre::SceneManager* sceneManager)
    : CTuningControlListener(tuning)
    , m_SceneManager(sceneManager)
{
    m_Selected = m_Zones.end();
    m_Previous = m_Zones.end();
    m_OwnOffset = OwnTimezoneOffset();
    const std::string highlightName = MakeUniqueName("TimeZonesMaterial");
    if (!CloneMaterial("TimeZones", highlightName, "General"))
        ENGINE_EXCEPT(ENGINE_ERR_ITEM_NOT_FOUND, "Material TimeZones not found.", "CTimeZonesSystem");
    m_Node = sceneManager->getRootSceneNode()->createChildSceneNode(MakeUniqueName("TimeZones"));
    m_HighlightMaterial = Ogre::MaterialManager::getSingleton().getByName(highlightName, "General");
    LinkParameters();
    SetNamedConstantIfExists(TimeZonesSystemVertexParameters(m_HighlightMaterial), "fAnimationStatus", 0.0f);
    const std::string borderName = MakeUniqueName("TimeZonesMaterial");
    CloneMaterial(highlightName, borderName, "General");
    m_BorderMaterial = Ogre::MaterialManager::getSingleton().getByName(borderName, "General");
    LinkGlobeParameters();
    Update();
}

CTimeZonesSystem::~CTimeZonesSystem()
{
    DestroyLine(m_HighlightLine);
    DestroyLine(m_BorderLines[0]);
    DestroyLine(m_BorderLines[1]);
    for (Ogre::SceneNode* node : m_ZoneNodes)
        m_SceneManager->destroySceneNode(node);
    m_SceneManager->destroySceneNode(m_Node);
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    for (const Ogre::MaterialPtr& material : {m_HighlightMaterial, m_BorderMaterial})
        if (material)
            materials.remove(material);
}

void CTimeZonesSystem::LinkParameters()
{
    GetParameter("TimeZones.LineWidth", 2.5f);
    GetParameter("LineWidthFactor", 1.0f);
    AddParameterLink("TimeZones.LineWidth", "LineWidthFactor", [this](float width, float) {
        m_fLineWidth = width;
        for (CLineRenderable* line : ExistingLines())
            ApplyWidth(*line);
    });
    const auto linkColour = [this](const std::string& prefix, const Ogre::ColourValue& defaults,
                                   void (CTimeZonesSystem::*apply)(const Ogre::ColourValue&)) {
        const char* channels[] = {"r", "g", "b", "a"};
        for (int i = 0; i < 4; ++i)
            GetParameter(prefix + channels[i], defaults[i]);
        AddParameterLink(prefix + "r", prefix + "g", prefix + "b", prefix + "a",
                         [this, apply](float r, float g, float b, float a) {
                             (this->*apply)(Ogre::ColourValue(r, g, b, a));
                         });
    };
    linkColour("TimeZones.Color.", Ogre::ColourValue(0.0f, 1.0f, 0.0f, 1.0f), &CTimeZonesSystem::SetDefaultColor);
    linkColour("TimeZones.ColorActive.", Ogre::ColourValue(1.0f, 0.0f, 0.0f, 1.0f),
               &CTimeZonesSystem::SetActiveColor);

    GetParameter("TimeZones.MinAlpha", 0.0f);
    GetParameter("TimeZones.MaxAlpha", 1.0f);
    GetParameter("TimeZones.AlphaPower", 2.0f);
    GetParameter("TimeZones.AlphaDecrement", 0.15f);
    AddParameterLink("TimeZones.MinAlpha", "TimeZones.MaxAlpha", "TimeZones.AlphaPower", "TimeZones.AlphaDecrement",
                     [this](float minimum, float maximum, float power, float decrement) {
                         m_fMinAlpha = minimum;
                         m_fMaxAlpha = maximum;
                         m_fAlphaPower = power;
                         m_fAlphaDecrement = decrement;
                         UpdateFade();
                     });

    const std::string shade = "Atmosphere.Lighting.TimeZonesShade";
    const char* shadeNames[] = {"Color.r", "Color.g", "Color.b", "Strength"};
    const float shadeDefaults[] = {0.0f, 1.0f, 0.7f, 0.5f};
    for (int i = 0; i < 4; ++i)
        GetParameter(shade + shadeNames[i], shadeDefaults[i]);
    AddParameterLink(shade + shadeNames[0], shade + shadeNames[1], shade + shadeNames[2], shade + shadeNames[3],
                     [this](float r, float g, float b, float strength) {
                         m_Shade = Ogre::Vector4(r, g, b, strength);
                     });

    GetParameter("TimeZones.AnimationDuration", 0.3f);
    AddParameterLink("TimeZones.AnimationDuration",
                     [this](float duration) { m_fAnimationRate = 1.0f / std::max(duration, 0.01f); });

    GetParameter("TimeZones.ClockAnimation.SpeedMin", 0.0f);
    GetParameter("TimeZones.ClockAnimation.SpeedMax", 3.0f);
    GetParameter("TimeZones.ClockAnimation.Duration", 0.2f);
    AddParameterLink("TimeZones.ClockAnimation.SpeedMin", "TimeZones.ClockAnimation.SpeedMax",
                     "TimeZones.ClockAnimation.Duration", [this](float minimum, float maximum, float duration) {
                         m_fClockSpeedMin = minimum;
                         m_fClockSpeedMax = maximum;
                         m_fClockDuration = duration;
                     });
}

void CTimeZonesSystem::LinkGlobeParameters()
{
    GetParameter("OrbellineRadius", 0.0f);
    GetParameter("HeightReductionFactor", 1.0f);
    AddParameterLink("OrbellineRadius", "HeightReductionFactor", [this](float radius, float factor) {
        m_fGlobeRadius = radius;
        m_fHeightFactor = factor;
        for (const auto& [name, zone] : m_Zones)
            ScalePickObjects(*zone);
    });
    selectionPending = true;
    GetParameter("TimeZones.UpdateDelay", 1.0f);
    AddParameterLink("TimeZones.UpdateDelay", [this](float delay) { m_fUpdateDelay = delay; });
}

void CTimeZonesSystem::ScalePickObjects(CTimeZone& zone) const
{
    for (const auto& object : zone.pickObjects)
        object->SetScale(m_fGlobeRadius, m_fHeightFactor);
}

CTimeZone& CTimeZonesSystem::Insert(std::unique_ptr<CTimeZone> zone)
{
    const std::string name = zone->name;
    auto [at, inserted] = m_Zones.emplace(name, std::move(zone));
    if (inserted)
        ScalePickObjects(*at->second);
    return *at->second;
}

bool CTimeZonesSystem::LoadBinary(const std::string& fileName)
{
    const TFile file(fileName, true);
    if (!file.data)
        return false;
    // Everything is read before anything is kept: a file cut short or
    // pointing past itself leaves the layer as it was.
    std::vector<Ogre::Vector3> border;
    std::vector<std::unique_ptr<CTimeZone>> zones;
    try
    {
        ReadTimeZoneFile(file.data, static_cast<size_t>(file.size), fileName, border, zones);
    }
    catch (const std::exception& error)
    {
        LogEngineMessage(FormatString("%s: %s", __PRETTY_FUNCTION__, error.what()));
        return false;
    }

    for (auto& zone : zones)
        Insert(std::move(zone));
    m_Points = std::move(border);
    DestroyLine(m_BorderLines[0]);
    DestroyLine(m_BorderLines[1]);
    const auto splitAt = m_Points.begin() + static_cast<std::ptrdiff_t>(std::min(m_Points.size(), kBatchSplit));
    CreateLines(std::vector<Ogre::Vector3>(m_Points.begin(), m_Points.size() > kBatchSplit ? splitAt + 1 : splitAt),
                false, 0);
    CreateLines(m_Points.size() > kBatchSplit ? std::vector<Ogre::Vector3>(splitAt, m_Points.end())
                                              : std::vector<Ogre::Vector3>(),
                false, 1);
    DestroyLine(m_HighlightLine);
    CreateLines({}, true, 0);
    m_Points.clear();
    return true;
}

void CTimeZonesSystem::LoadSSS(const std::string& fileName)
{
    Ogre::Root& root = Ogre::Root::getSingleton();
    Ogre::SceneManager* scratch = root.createSceneManager();
    {
        CSceneLoader loader;
        loader.SetResourceGroup(kSssGroup);
        try
        {
            loader.Load(fileName.c_str(), scratch);
        }
        catch (const std::exception& error)
        {
            LogEngineMessage(FormatString("%s: %s", kLoadSssSignature, error.what()));
        }

        for (const auto& [entityName, object] : scratch->getMovableObjects("Entity"))
        {
            auto* entity = static_cast<Ogre::Entity*>(object);
            Ogre::SceneNode* parent = entity->getParentSceneNode();
            if (!parent)
                continue;
            // The zone's scene object on the globe: the entity's node under
            // "TZ_". The entity itself stays with the scratch scene; its
            // geometry is copied into the pick object.
            const std::string nodeName = "TZ_" + parent->getName();
            if (!m_SceneManager->hasSceneNode(nodeName))
            {
                Ogre::SceneNode* node = m_SceneManager->getRootSceneNode()->createChildSceneNode(nodeName);
                node->setPosition(parent->getPosition());
                node->setOrientation(parent->getOrientation());
                node->setScale(parent->getScale());
                m_ZoneNodes.push_back(node);
            }
            const std::string& name = entity->getName();
            const size_t digits = name.find_first_of("0123456789");
            if (digits == std::string::npos)
            {
                LogEngineMessage(FormatString("%s: Skipping %s.", kLoadSssSignature, name.c_str()));
                continue;
            }
            CTimeZone& zone = Insert(std::make_unique<CTimeZone>(name.substr(0, digits), NextSceneFileZoneId()));
            zone.AddEntity(entity);
            ScalePickObjects(zone);
        }
    }
    root.destroySceneManager(scratch);
    Ogre::ResourceGroupManager::getSingleton().destroyResourceGroup(kSssGroup);
}

void CTimeZonesSystem::BuildGeometry()
{
    m_Points.clear();
    m_Points.reserve(30000);
    COutlineList batch;
    size_t nextBatch = 0;
    const char* const signature = __PRETTY_FUNCTION__;
    const auto finishBatch = [&]() {
        if (nextBatch >= kBatchCount)
            LogEngineMessage(FormatString("%s: Batch %zu of %zu points left out: the layer has two.", signature,
                                          nextBatch, batch.points.size()));
        else
            CreateLines(batch.points, false, static_cast<int>(nextBatch));
        m_Points.insert(m_Points.end(), batch.points.begin(), batch.points.end());
        batch.points.clear();
        ++nextBatch;
    };
    for (auto& [name, zone] : m_Zones)
    {
        if (zone->polylines.empty())
            continue;
        AppendOutline(batch, *zone);
        COutlineList own;
        own.points = std::move(zone->outline);
        AppendOutline(own, *zone);
        zone->outline = std::move(own.points);
        zone->polylines.clear();
        zone->polylines.shrink_to_fit();
        if (batch.points.size() > kBatchSplit)
            finishBatch();
    }
    if (!batch.points.empty() || nextBatch == 0)
        finishBatch();
    m_Points.clear();
    DestroyLine(m_HighlightLine);
    CreateLines({}, true, 0);
}

std::vector<CLineRenderable*> CTimeZonesSystem::ExistingLines() const
{
    std::vector<CLineRenderable*> lines;
    for (CLineRenderable* line : {m_BorderLines[0], m_BorderLines[1], m_HighlightLine})
        if (line)
            lines.push_back(line);
    return lines;
}

void CTimeZonesSystem::ApplyWidth(CLineRenderable& line) const
{
    line.m_fLineWidth = m_fLineWidth * m_fWidthMultiplier;
    line.m_fWidthScale = m_fLineWidthFactor;
    line.ApplyLineWidth();
}

void CTimeZonesSystem::DestroyLine(CLineRenderable*& line)
{
    if (!line)
        return;
    if (line->isAttached())
        line->detachFromParent();
    delete line;
    line = nullptr;
}

CLineRenderable* CTimeZonesSystem::CreateLines(const std::vector<Ogre::Vector3>& points, bool highlight, int batch)
{
    if (!highlight && (batch < 0 || batch >= static_cast<int>(kBatchCount)))
    {
        LogEngineMessage(FormatString("%s: No border batch %i.", __PRETTY_FUNCTION__, batch));
        return nullptr;
    }
    CLineRenderable*& line = highlight ? m_HighlightLine : m_BorderLines[batch];
    if (!line)
    {
        line = new CLineRenderable("TimeZones");
        line->setMaterial(highlight ? m_HighlightMaterial : m_BorderMaterial);
        ApplyWidth(*line);
        line->setRenderQueueGroupAndPriority(static_cast<Ogre::uint8>(m_RenderQueueGroup),
                                             highlight ? kHighlightPriority : kBorderPriority);
        m_Node->attachObject(line);
    }
    size_t count = points.size();
    if (count > kMaxTimeZoneLinePoints)
    {
        // Four vertices a point: more would pass what 16-bit indices reach.
        LogEngineMessage(FormatString("%s: %zu points refused; a line takes %zu.", __PRETTY_FUNCTION__, count,
                                      kMaxTimeZoneLinePoints));
        count = 0;
    }
    Ogre::RenderOperation previous;
    line->getRenderOperation(previous);
    delete previous.vertexData;
    delete previous.indexData;
    line->setRenderOperation(PrepareLineBuffers(count));
    if (count == 0)
        return line;

    const uint32_t colour = m_DefaultColour.getAsABGR();
    LineDrawer drawer(*line);
    bool startLine = true;
    for (const Ogre::Vector3& point : points)
    {
        if (IsSeparator(point))
        {
            startLine = true;
            continue;
        }
        if (startLine)
            drawer.MoveTo(point, Ogre::Vector2::ZERO);
        else
            drawer.LineTo(point, colour, Ogre::Vector2::ZERO);
        startLine = false;
    }
    drawer.EndDraw();
    return line;
}

void CTimeZonesSystem::SetRenderQueueGroup(int32_t group)
{
    m_RenderQueueGroup = group;
    if (m_HighlightLine)
        m_HighlightLine->setRenderQueueGroupAndPriority(static_cast<Ogre::uint8>(group), kHighlightPriority);
    for (CLineRenderable* line : m_BorderLines)
        if (line)
            line->setRenderQueueGroupAndPriority(static_cast<Ogre::uint8>(group), kBorderPriority);
}

void CTimeZonesSystem::SetLineWidth(float factor)
{
    m_fLineWidthFactor = factor;
    for (CLineRenderable* line : ExistingLines())
        ApplyWidth(*line);
}

void CTimeZonesSystem::SetColourConstant(const char* name, const Ogre::ColourValue& colour)
{
    const std::vector<CLineRenderable*> lines = ExistingLines();
    if (lines.empty())
    {
        SetNamedConstantIfExists(TimeZonesSystemVertexParameters(m_HighlightMaterial), name, colour);
        return;
    }
    for (CLineRenderable* line : lines)
        SetNamedConstantIfExists(TimeZonesSystemVertexParameters(line->getMaterial()), name, colour);
}

void CTimeZonesSystem::SetDefaultColor(const Ogre::ColourValue& colour)
{
    m_DefaultColour = colour;
    SetColourConstant("colorDefault", colour);
}

void CTimeZonesSystem::SetActiveColor(const Ogre::ColourValue& colour)
{
    m_ActiveColour = colour;
    SetColourConstant("colorActive", colour);
}

void CTimeZonesSystem::UpdateShadeColor()
{
    for (CLineRenderable* line : ExistingLines())
        SetNamedConstantIfExists(TimeZonesSystemVertexParameters(line->getMaterial()), "v4ShadeColor", m_Shade);
}

void CTimeZonesSystem::UpdateFade()
{
    // Kept at 1 at most: an overshoot would lift the alpha past its maximum for a frame.
    if (fade < 1.0f)
        fade = std::min(fade + m_fAnimationRate * FrameTime(), 1.0f);
    else
        fade = 1.0f;
    ApplyAlpha();
}

void CTimeZonesSystem::ApplyAlpha()
{
    const float zoomDimming = std::min(std::max(zoom - 1.0f, 0.0f), 10.0f) * m_fAlphaDecrement;
    m_fAlpha = (m_fMaxAlpha - zoomDimming) * ((1.0f - fade) * alphaLevels[0] + fade * alphaLevels[1]);
    const Ogre::Vector4 alphaParameters(m_fMinAlpha, m_fAlpha, 1.0f / (1.0f - m_fMinAlpha), m_fAlphaPower);
    for (CLineRenderable* line : ExistingLines())
    {
        SetNamedConstantIfExists(TimeZonesSystemVertexParameters(line->getMaterial()), "alpha_params", alphaParameters);
        line->setVisible(m_fAlpha >= 0.01f);
    }
}

void CTimeZonesSystem::Show(bool animate)
{
    shown = true;
    const float present = (1.0f - fade) * alphaLevels[0] + fade * alphaLevels[1];
    alphaLevels = {present, 1.0f};
    fade = animate ? 0.0f : 1.0f;
    ApplyAlpha();
}

void CTimeZonesSystem::Update()
{
    if (std::fabs(fade - 1.0f) > std::numeric_limits<float>::epsilon())
        UpdateFade();
    const float frameTime = FrameTime();
    if (highlightStatus < 1.0f)
        highlightStatus += frameTime * m_fAnimationRate;
    else
        highlightStatus = 1.0f;
    const bool anyVisible = (m_HighlightLine && m_HighlightLine->isVisible()) ||
                            (m_BorderLines[0] && m_BorderLines[0]->isVisible());
    if (anyVisible)
    {
        UpdateShadeColor();
        for (CLineRenderable* line : m_BorderLines)
            if (line)
                SetNamedConstantIfExists(TimeZonesSystemVertexParameters(line->getMaterial()), "fAnimationStatus", 0.0f);
        if (m_HighlightLine)
            SetNamedConstantIfExists(TimeZonesSystemVertexParameters(m_HighlightLine->getMaterial()), "fAnimationStatus",
                                     std::min(highlightStatus, 1.0f));
    }
    UpdateClock(frameTime);
}

void CTimeZonesSystem::UpdateClock(float frameTime)
{
    const int32_t target = m_Selected != m_Zones.end() ? m_Selected->second->utcOffset : m_OwnOffset;
    const int32_t source = m_Previous != m_Zones.end() ? m_Previous->second->utcOffset : m_OwnOffset;
    ZoneClockDifference difference = ClockDifference(target, source);
    const float way = std::max(std::fabs(difference.minutes) / 60.0f, std::fabs(difference.hours));
    // Between zones of one offset the clock has no way to run: it is there
    // already (and 0 / 0 over a zero duration would stop it for good).
    if (way > 0.0f)
        m_fClockProgress = std::clamp(
            m_fClockProgress + std::clamp(way / m_fClockDuration, m_fClockSpeedMin, m_fClockSpeedMax) * frameTime,
            0.0f, 1.0f);
    else
        m_fClockProgress = 1.0f;
    difference.hours *= m_fClockProgress;
    difference.minutes *= m_fClockProgress;
    const LocalClockTime time = ClockTimeAt(GetTimeSettings().GetJulianDate(), source, difference);
    m_Clock.hours = time.hours;
    m_Clock.minutes = time.minutes;
    m_Clock.seconds = time.seconds;
    m_Clock.selectedOffset = static_cast<float>(target);
}

const CTimeZone* CTimeZonesSystem::GetSelectedZone() const
{
    return m_Selected != m_Zones.end() ? m_Selected->second.get() : nullptr;
}

const CTimeZone* CTimeZonesSystem::GetPreviousZone() const
{
    return m_Previous != m_Zones.end() ? m_Previous->second.get() : nullptr;
}

void CTimeZonesSystem::SetActiveZone(const std::string& name, bool animate)
{
    const std::string zoneName = ZoneNameOf(name);
    if (m_Selected != m_Zones.end() && m_Selected->first == zoneName)
        return;
    m_Previous = m_Selected;
    m_Selected = m_Zones.find(zoneName);
    // The clock runs from the zone shown before to the new one; with no zone
    // before it shows the new zone's time at once.
    m_fClockProgress = animate && m_Previous != m_Zones.end() ? 0.0f : 1.0f;
    if (m_Selected == m_Zones.end())
    {
        CreateLines({}, true, 0);
        selectionPending = true;
    }
    else if (m_Previous == m_Zones.end() || m_Previous->second->utcOffset != m_Selected->second->utcOffset)
    {
        highlightStatus = animate ? 0.0f : 1.0f;
        RebuildHighlight();
    }
    UpdateFade();
}

void CTimeZonesSystem::RebuildHighlight()
{
    const int32_t offset = m_Selected->second->utcOffset;
    std::vector<Ogre::Vector3> outlines;
    for (const auto& [name, zone] : m_Zones)
        if (zone->utcOffset == offset)
            outlines.insert(outlines.end(), zone->outline.begin(), zone->outline.end());
    CreateLines(outlines, true, 0);
}

void CTimeZonesSystem::SelectZoneAt(const Ogre::Vector3& direction, bool animate)
{
    if (direction.squaredLength() < 1.0f)
    {
        SetActiveZone(std::string(), animate);
        return;
    }
    const Ogre::Ray ray(Ogre::Vector3::ZERO, direction.normalisedCopy());
    const CTimeZone* winner = nullptr;
    float winnerSize = 0.0f;
    for (const auto& [name, zone] : m_Zones)
    {
        // The box test first: it spares the triangles of nearly every zone.
        const bool hit = std::any_of(zone->pickObjects.begin(), zone->pickObjects.end(), [&ray](const auto& object) {
            return object->IntersectsBounds(ray, 0.0f, 0.0f) && object->Intersect(ray, 0.0f, 0.0f).hit;
        });
        if (!hit)
            continue;
        const float size = ZoneSize(*zone);
        if (!winner || size < winnerSize)
        {
            winner = zone.get();
            winnerSize = size;
        }
    }
    if (winner)
        SetActiveZone(winner->name, animate);
}
}
