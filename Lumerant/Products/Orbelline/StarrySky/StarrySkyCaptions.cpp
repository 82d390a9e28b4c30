// The starry sky's pick objects and captions: the figure stars, the sun,
// the moon and the planets as pick objects, and the three caption groups
// (constellations, stars, sky bodies) drawn in the sky's own font.
#include "Orbelline/StarrySky/StarrySkyOrbelline.h"

#include "Orbelline/Groups/FontScaling.h"
#include "Orbelline/Groups/OrbellineObjectsGroup.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/StarrySky/Constellation.h"
#include "Orbelline/StarrySky/PlanetPickObject.h"
#include "Orbelline/StarrySky/SceneObjectIds.h"
#include "Orbelline/StarrySky/StarPickObject.h"

#include <EngineLog.h>
#include <SpanModeCameraControl.h>
#include <TextureFont.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>

#include <memory>
#include <set>

namespace Orbelline3D
{
namespace
{
const float kStarPickRadius = 3000000.0f;
const float kSunPickRadiusUnit = 500000.0f;
const int kRefreshPasses = 10;
const char* const kCaptionMaterial = "OrbellineText";
const uint8_t kStarrySkyCaptionsCaptionQueueGroup = 98;
const char* const kBodies[] = {"Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};

// The key of a constellation in its tuning names: "CON_Serpens Caput" gives
// "Serpens_Caput".
std::string TuningKey(const std::string& constellationName)
{
    std::string key = constellationName.substr(4);
    for (char& c : key)
        if (c == ' ')
            c = '_';
    return key;
}

// The database record of the first id of the set (none for an empty set).
bool LookUp(const std::unordered_set<uint32_t>& ids, OrbellineObject& record)
{
    CObjectsDB* database = CObjectsDB::getSingletonPtr();
    if (ids.empty() || !database)
        return false;
    return database->GetOrbellineObject(static_cast<int32_t>(*ids.begin()), record, false);
}

COrbellineObjectsGroup* NewGroup(int32_t captionFlags)
{
    auto* group = new COrbellineObjectsGroup();
    group->m_iCaptionFlags = captionFlags;
    group->m_bLivePositions = true;
    return group;
}

// The span's camera control with the display it is drawing (-1: none).
int CurrentDisplay(CSpanModeCameraControl* span)
{
    return span ? span->GetCurrentDisplay() : -1;
}
}

void CStarrySky::AddCaptionsToTuning()
{
    AddParameterLink("StarrySky.PickObjects.StarsPickSize", [this](float size) {
        for (const std::shared_ptr<CStarPickObject>& star : m_StarPickObjects)
            star->sphere.setRadius(size * kStarPickRadius);
    });
    // Linked for the sky's life rather than per set of pick objects: a
    // mode change rebuilds them from within a link's call, where removing
    // the link would upset the tuning's walk over its links.
    AddParameterLink("Sun.ObjectRadius", [this](float radius) {
        if (m_SunPickObject)
            m_SunPickObject->radius = radius * kSunPickRadiusUnit;
    });
    AddParameterLink("StarrySky.Planets.ScaleAnimationSpeed",
                     [this](float speed) { m_PlanetCaptionShifts.speed = speed; });
    const auto eachGroup = [this](void (*apply)(COrbellineObjectsGroup&, float)) {
        return [this, apply](float value) {
            for (COrbellineObjectsGroup* group : CaptionGroups())
            {
                apply(*group, value);
                if (group->GetCaptionBatch())
                    group->CreateCaptions(group->GetCaptionBatch()->GetBaseMaterialName());
            }
        };
    };
    AddParameterLink("TextLineInterval",
                     eachGroup([](COrbellineObjectsGroup& group, float value) { group.m_fLineInterval = value; }));
    AddParameterLink("TextLetterSpacing",
                     eachGroup([](COrbellineObjectsGroup& group, float value) { group.m_fLetterSpacing = value; }));
}

std::vector<COrbellineObjectsGroup*> CStarrySky::CaptionGroups() const
{
    std::vector<COrbellineObjectsGroup*> groups;
    for (COrbellineObjectsGroup* group : {m_StarCaptions, m_ConstellationCaptions, m_SkyBodyCaptions})
        if (group)
            groups.push_back(group);
    return groups;
}

void CStarrySky::SetObjectPicker(CObjectPicker* picker)
{
    m_ObjectPicker = picker;
    if (!m_PickNode)
        m_PickNode = m_SkyNode->createChildSceneNode(MakeUniqueName("node"));
    CreateStarPickObjects();
    if (m_ObjectPicker)
        for (const auto& [name, constellation] : m_Constellations)
            m_ObjectPicker->AddObject(constellation);
    RegisterPlanets();
}

void CStarrySky::AddPickObject(const std::shared_ptr<CObjectPicker::CObject>& object)
{
    if (m_ObjectPicker)
        m_ObjectPicker->AddObject(object);
}

void CStarrySky::CreateStarPickObjects()
{
    // A star of several figures is picked once.
    std::set<uint32_t> indices;
    for (const auto& [name, constellation] : m_Constellations)
        for (const std::vector<uint32_t>& strip : m_ConstellationsMode == 1 ? constellation->linesA
                                                                           : constellation->linesB)
            indices.insert(strip.begin(), strip.end());
    for (const uint32_t index : indices)
    {
        StarEntry& entry = m_Stars.at(index);
        auto star = std::make_shared<CStarPickObject>(entry.GetObjectIDs());
        star->star = entry.record;
        star->sphere = Ogre::Sphere(SkyPosition(*entry.record), kStarPickRadius);
        entry.pickObject = star;
        m_StarPickObjects.push_back(star);
        AddPickObject(star);
    }
}

void CStarrySky::RegisterPlanets()
{
    Ogre::SceneNode* sunNode = m_SceneManager->getSceneNode("bb2_Sun01");
    m_SunPickObject = std::make_shared<CSunPickObject>(SceneObjectIds("STAR_Sun"), CObjectPicker::CObject::DatabaseType,
                                                       sunNode);
    m_SunPickObject->radius = GetParameter("Sun.ObjectRadius", 0.0f) * kSunPickRadiusUnit;
    m_SkyBodyPickObjects.push_back(m_SunPickObject);
    AddPickObject(m_SunPickObject);
    for (const char* name : kBodies)
    {
        CPlanet* planet = m_SolarSystem.GetPlanet(name);
        const std::string nodeName = std::string("PLANET_") + name;
        // A body without its node is a broken kit: the lookup throws.
        m_SceneManager->getSceneNode(nodeName);
        auto body = std::make_shared<CPlanetPickObject>(SceneObjectIds(nodeName), CObjectPicker::CObject::DatabaseType,
                                                        planet);
        m_SkyBodyPickObjects.push_back(body);
        AddPickObject(body);
    }
}

void CStarrySky::ReleasePickObjects()
{
    if (m_ObjectPicker)
    {
        for (const std::shared_ptr<CStarPickObject>& star : m_StarPickObjects)
            m_ObjectPicker->RemoveObject(star);
        for (const auto& [name, constellation] : m_Constellations)
            m_ObjectPicker->RemoveObject(constellation);
        for (const std::shared_ptr<CSpherePickObject>& body : m_SkyBodyPickObjects)
            m_ObjectPicker->RemoveObject(body);
    }
    for (StarEntry& entry : m_Stars)
        entry.pickObject.reset();
    m_StarPickObjects.clear();
    m_SkyBodyPickObjects.clear();
    m_SunPickObject.reset();
}

TextureFont* CStarrySky::LoadCaptionFont(const std::string& fileName, const std::string& outline) const
{
    auto font = std::make_unique<TextureFont>();
    // A kit without the font loses the captions, not the sky: the groups get
    // no font and make no caption batch.
    try
    {
        font->Load(fileName, outline);
    }
    catch (const Ogre::Exception& error)
    {
        LogEngineMessage(FormatString("%s: %s", __PRETTY_FUNCTION__, error.getDescription().c_str()));
        return nullptr;
    }
    const float paddingY = GetParameter("FontPaddingY", 0.0f);
    const float paddingX = GetParameter("FontPaddingX", 0.0f);
    font->SetTexelOffset(Ogre::Vector2(paddingX, paddingY));
    return font.release();
}

void CStarrySky::InitCaptions()
{
    const std::string language = m_Language == "ru" ? "ru" : "en";
    const std::string outline = "Stars_outline_" + language + ".dds";
    if (!m_CaptionFont)
        m_CaptionFont = LoadCaptionFont("Stars_" + language + ".fnt", outline);
    m_ConstellationCaptions = NewGroup(3);
    m_StarCaptions = NewGroup(6);
    m_SkyBodyCaptions = NewGroup(6);

    for (const auto& [name, constellation] : m_Constellations)
        AddConstellationCaption(*constellation);
    for (const std::shared_ptr<CStarPickObject>& star : m_StarPickObjects)
    {
        OrbellineObject record;
        if (LookUp(star->GetObjectIds(), record) && !record.label.empty())
        {
            record.position = star->GetPosition();
            m_StarCaptions->AddObject(record);
        }
    }
    for (const std::shared_ptr<CSpherePickObject>& body : m_SkyBodyPickObjects)
    {
        AddSkyBodyCaption(*body);
        m_StarCaptions->m_CoveringObjects.push_back(body);
        m_ConstellationCaptions->m_CoveringObjects.push_back(body);
    }

    const std::vector<std::pair<COrbellineObjectsGroup*, const char*>> groups = {
        {m_ConstellationCaptions, "Constellation"}, {m_StarCaptions, "Star"}, {m_SkyBodyCaptions, "CelestialObject"}};
    for (const auto& [group, type] : groups)
        group->SetFont(m_CaptionFont, outline);
    if (m_TuningControl)
        for (const auto& [group, type] : groups)
            group->AddToTuning(type, *m_TuningControl);
    const float letterSpacing = GetParameter("TextLetterSpacing", 0.0f);
    for (const auto& [group, type] : groups)
    {
        group->m_fLetterSpacing = letterSpacing;
        group->m_uRenderQueueGroup = kStarrySkyCaptionsCaptionQueueGroup;
        group->CreateCaptions(kCaptionMaterial);
        group->m_fDisplayScale = m_DisplayScale;
    }

    m_StarCaptions->FindNeighbours(*m_StarCaptions);
    m_StarCaptions->FindNeighbours(*m_ConstellationCaptions);
    m_StarCaptions->FindNeighbours(*m_SkyBodyCaptions);
    if (!m_SkyBodyPickObjects.empty())
        m_SkyBodyCaptions->m_CoveringObjects.push_back(m_SkyBodyPickObjects.front());
    m_SkyBodyCaptions->FindNeighbours(*m_SkyBodyCaptions);
    m_ConstellationCaptions->FindNeighbours(*m_SkyBodyCaptions);

    if (Ogre::Viewport* viewport = m_SceneManager->getCurrentViewport())
        RefreshCaptions(viewport->getCamera());
}

void CStarrySky::AddConstellationCaption(CConstellation& constellation)
{
    OrbellineObject record;
    record.name = constellation.GetName();
    if (CObjectsDB* database = CObjectsDB::getSingletonPtr())
        record.label = database->GetSceneObjectLabel(record.name, true);
    record.position = constellation.GetCentrePoint();
    record.relativeSize = 1.0f;
    // Every constellation is named: the database's label, else its own name.
    record.hasCaption = true;
    m_ConstellationCaptions->AddObject(record);

    const std::string prefix = "StarrySky.Constellations." + TuningKey(constellation.GetName());
    const std::string name = constellation.GetName();
    m_ConstellationSizeLinks.push_back(&AddParameterLink(prefix + ".Size", [this, name](float size) {
        if (OrbellineObject* caption = m_ConstellationCaptions->FindObject(name))
            caption->relativeSize = size;
    }));
    m_ConstellationShiftLinks.push_back(&AddParameterLink(
        prefix + ".NameShift.x", prefix + ".NameShift.y", [this, name, &constellation](float x, float y) {
            constellation.ShiftCentre(x, y);
            if (OrbellineObject* caption = m_ConstellationCaptions->FindObject(name))
                caption->position = constellation.GetCentrePoint();
        }));
}

void CStarrySky::AddSkyBodyCaption(CSpherePickObject& body)
{
    OrbellineObject record;
    LookUp(body.GetObjectIds(), record);
    record.position = body.GetPosition();
    record.extra = record.customProperty != 0;
    if (const size_t cut = record.name.find('_'); cut != std::string::npos)
        record.name = record.name.substr(cut + 1);
    m_SkyBodyCaptions->AddObject(record);
}

void CStarrySky::DestroyCaptions(bool withFont)
{
    for (const TLinkId<1>* link : m_ConstellationSizeLinks)
        ClearParameterLink(*link);
    for (const TLinkId<2>* link : m_ConstellationShiftLinks)
        ClearParameterLink(*link);
    m_ConstellationSizeLinks.clear();
    m_ConstellationShiftLinks.clear();
    for (COrbellineObjectsGroup** group : {&m_ConstellationCaptions, &m_StarCaptions, &m_SkyBodyCaptions})
    {
        delete *group;
        *group = nullptr;
    }
    if (withFont)
    {
        delete m_CaptionFont;
        m_CaptionFont = nullptr;
    }
}

void CStarrySky::StepCaptions(Ogre::Viewport* viewport)
{
    m_PlanetCaptionShifts.Step();
    if (m_SkyBodyCaptions)
        for (OrbellineObject& record : m_SkyBodyCaptions->GetRecords())
        {
            if (CPlanet* body = m_SolarSystem.GetPlanet(record.name); body && body->node)
                record.position = body->node->_getDerivedPosition();
            else if (m_SceneManager->hasSceneNode("bb2_Sun01"))
                record.position = m_SceneManager->getSceneNode("bb2_Sun01")->_getDerivedPosition();
            if (!record.extra)
                record.captionShiftFactor = m_PlanetCaptionShifts.current.planets;
            else if (record.name != "Sun")
                record.captionShiftFactor = m_PlanetCaptionShifts.current.moon;
        }
    UpdateCaptions(viewport->getCamera(), viewport->getCamera());
}

const Ogre::Quaternion& CStarrySky::CaptionOrientation(const COrbellineObjectsGroup* group) const
{
    // Stars and constellations lie in the frame of the stars; the bodies'
    // records hold world positions.
    return group == m_SkyBodyCaptions ? Ogre::Quaternion::IDENTITY : m_SkyNode->getOrientation();
}

bool CStarrySky::CaptionsHidden(const COrbellineObjectsGroup* group) const
{
    if (group == m_StarCaptions)
        return !m_StarCaptionsVisible;
    if (group == m_ConstellationCaptions)
        return !m_ConstellationCaptionsVisible;
    return !m_PlanetCaptionsVisible;
}

bool CStarrySky::UpdateCaptions(Ogre::Camera* camera, Ogre::Camera* viewCamera)
{
    if (!m_ConstellationCaptions)
        return false;
    // In a spanned view the captions' visibility is settled while display 0 draws.
    const bool evaluate = CurrentDisplay(CSpanModeCameraControl::getSingletonPtr()) < 1;
    bool changed = false;
    for (COrbellineObjectsGroup* group : CaptionGroups())
    {
        const bool hidden = CaptionsHidden(group);
        if (!hidden && evaluate && !changed)
            changed = group->UpdateVisibility(m_CaptionScale, false, true, true) != 0;
        group->UpdateCaptions(camera, viewCamera, Ogre::Matrix4(CaptionOrientation(group)), hidden,
                              group == m_SkyBodyCaptions);
    }
    return changed;
}

void CStarrySky::UpdateCaptionGroups(Ogre::Camera* camera)
{
    for (COrbellineObjectsGroup* group : CaptionGroups())
    {
        group->UpdateVisibility(m_CaptionScale, false, false, false);
        group->UpdateCaptions(camera, camera, Ogre::Matrix4(CaptionOrientation(group)), CaptionsHidden(group), false);
    }
}

void CStarrySky::RefreshCaptions(Ogre::Camera* camera)
{
    for (int pass = 0; pass < kRefreshPasses; ++pass)
    {
        CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr();
        const int current = CurrentDisplay(span);
        if (current == -1)
        {
            UpdateCaptionGroups(camera);
        }
        else
        {
            const auto useDisplay = [&](const SpanDisplayRect& display) {
                if (span->GetCamera())
                    span->GetCamera()->setCustomProjectionMatrix(false);
                FontScaling::DisplayFactor = display.scale;
                SetLineWidth(display.scale);
            };
            const std::vector<SpanDisplayRect>& displays = span->GetDisplayRects();
            for (size_t j = 0; j < displays.size(); ++j)
            {
                useDisplay(displays[j]);
                span->SetCurrentDisplay(static_cast<int>(j));
                UpdateCaptionGroups(camera);
            }
            const bool inRange = current >= 0 && static_cast<size_t>(current) < displays.size();
            useDisplay(inRange ? displays[static_cast<size_t>(current)] : span->GetSpanRect());
            span->SetCurrentDisplay(current);
        }
        bool changed = false;
        for (COrbellineObjectsGroup* group : CaptionGroups())
            if (group->UpdateVisibility(m_CaptionScale, false, true, false) != 0)
            {
                changed = true;
                break;
            }
        if (!changed)
            return;
    }
}

void CStarrySky::SetCaptionsVisible(bool planets, bool stars, bool constellations)
{
    m_PlanetCaptionsVisible = planets;
    m_StarCaptionsVisible = stars;
    m_ConstellationCaptionsVisible = constellations;
    if (m_ConstellationStars)
        m_ConstellationStars->setVisible(m_ConstellationLinesVisible || m_StarCaptionsVisible ||
                                         m_ConstellationImagesVisible);
    if (Ogre::Viewport* viewport = m_SceneManager->getCurrentViewport())
        RefreshCaptions(viewport->getCamera());
}
}
