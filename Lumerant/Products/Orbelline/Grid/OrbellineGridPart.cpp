#include "Orbelline/Grid/OrbellineGridPart.h"

#include "Orbelline/Grid/GridGeometry.h"
#include "Orbelline/Grid/HeightMap.h"
#include "Orbelline/Grid/OrbellineGridGeomObject.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/Lines/LineDrawer.h"
#include "Orbelline/Lines/LineRenderable.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"

#include <CGlobalTimer.h>
#include <EngineLog.h>
#include <GeometryHelpers.h>
#include <MaterialCloning.h>
#include <TuningControl.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgreMath.h>
#include <OgreMesh.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSphere.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <algorithm>
#include <cmath>
#include <regex>

namespace Orbelline3D
{
namespace
{
const char* const kCreateMaterialSignature = "void __cdecl Orbelline3D::COrbellineGridPart::CreateMaterial(void)";
const char* const kAddPickObjectsSignature =
    "void __cdecl Orbelline3D::COrbellineGridPart::AddPickObjects(class Orbelline3D::CObjectPicker *)";
const char* const kPrimeLinesSignature =
    "void __cdecl Orbelline3D::COrbellineGridPart::SetPrimeLinesVisible(bool,bool)";

// The vertex program's constants of pass 0 of a technique, when it has them.
Ogre::GpuProgramParametersSharedPtr OrbellineGridPartVertexParameters(Ogre::Technique* technique)
{
    if (technique == nullptr || technique->getNumPasses() == 0)
        return {};
    Ogre::Pass* pass = technique->getPass(0);
    return pass->hasVertexProgram() ? pass->getVertexProgramParameters() : Ogre::GpuProgramParametersSharedPtr();
}

bool Defines(const Ogre::GpuProgramParametersSharedPtr& parameters, const char* name)
{
    return parameters && parameters->_findNamedConstantDefinition(name) != nullptr;
}

Ogre::Technique* RenderedTechnique(CLineRenderable* renderable)
{
    const Ogre::MaterialPtr& material = renderable->getMaterial();
    return material ? material->getTechnique(0) : nullptr;
}

uint32_t PackColour(float r, float g, float b)
{
    return Ogre::ColourValue(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f).getAsABGR();
}

std::string ShadeName(const std::string& shade, const char* component)
{
    return "Atmosphere.Lighting." + shade + component;
}
}

COrbellineGridPart::COrbellineGridPart(Ogre::SceneManager* sceneManager, CStaticText3D* sharedText,
                                       CHeightMap* heightMap)
    : m_SceneManager(sceneManager)
    , m_Node(sceneManager->getRootSceneNode()->createChildSceneNode(MakeUniqueName("OrbellineGrid")))
    , m_SharedText(sharedText)
    , m_OwnText(std::make_unique<CStaticText3D>(sceneManager, sharedText->GetFont(), nullptr, "", "StaticText3D"))
    , m_HeightMap(heightMap)
{
}

COrbellineGridPart::~COrbellineGridPart()
{
    for (auto& [name, group] : m_LineGroups)
    {
        DestroyRenderable(group);
        if (group.material)
            Ogre::MaterialManager::getSingleton().remove(group.material);
    }
    m_LineGroups.clear();
    // The terminator's own text hangs on the node.
    m_OwnText.reset();
    if (Ogre::SceneNode* parent = m_Node->getParentSceneNode())
        parent->removeChild(m_Node);
    m_SceneManager->destroySceneNode(m_Node);
    m_PickObjects.clear();
    m_Captions.clear();
}

void COrbellineGridPart::DestroyRenderable(GridLineGroup& group)
{
    if (group.renderable == nullptr)
        return;
    m_SceneManager->extractMovableObject(group.renderable);
    m_Node->detachObject(group.renderable);
    delete group.renderable;
    group.renderable = nullptr;
}

void COrbellineGridPart::CollectLines(Ogre::SceneManager* gridScene)
{
    m_LineGroups.clear();
    if (m_NamePattern.empty())
        return;
    const std::regex pattern(m_NamePattern, std::regex::ECMAScript);
    for (const auto& [name, object] : gridScene->getMovableObjects("Entity"))
    {
        std::smatch match;
        if (!std::regex_match(name, match, pattern))
            continue;
        std::string groupName = "Lines";
        if (pattern.mark_count() >= 1)
            groupName = match[1].matched ? match[1].str() : std::string();
        GridLineGroup& group = m_LineGroups[groupName];
        auto* entity = static_cast<Ogre::Entity*>(object);
        Ogre::Matrix4 transform = Ogre::Matrix4::IDENTITY;
        if (Ogre::SceneNode* node = entity->getParentSceneNode())
            transform.makeTransform(node->_getDerivedPosition(), node->_getDerivedScale(),
                                    node->_getDerivedOrientation());
        std::vector<Ogre::Vector3> vertices;
        std::vector<uint32_t> indices;
        GetMeshVerticesAndIndices(entity->getMesh(), vertices, indices, transform);
        group.pointCount += vertices.size() + (m_bOpenPolylines ? 0 : 1);
        group.polylines.push_back(std::move(vertices));
        group.mainShade = false;
    }
}

void COrbellineGridPart::CreateMaterial()
{
    if (m_LineGroups.empty())
        LogEngineMessage(FormatString("%s: No line groups defined.", kCreateMaterialSignature));
    for (auto& [name, group] : m_LineGroups)
    {
        const std::string cloneName = MakeUniqueName(m_PartName + "Material");
        CloneMaterial("OrbellineGrid", cloneName, "");
        group.material = Ogre::MaterialManager::getSingleton().getByName(cloneName);
        if (!group.material)
            continue;
        const Ogre::GpuProgramParametersSharedPtr parameters = OrbellineGridPartVertexParameters(group.material->getTechnique(0));
        if (Defines(parameters, "tc_scale"))
            parameters->setNamedConstant("tc_scale", 0.0f);
    }
}

void COrbellineGridPart::CreateRenderables()
{
    for (auto& [name, group] : m_LineGroups)
    {
        DestroyRenderable(group);
        if (group.pointCount == 0 || !group.material)
            continue;
        Ogre::RenderOperation operation;
        CreateLineRenderOperation(operation, group.pointCount);
        group.renderable = new CLineRenderable("OrbellineGrid");
        group.renderable->setRenderOperation(operation);
        group.renderable->ChangeMaterial(group.material->getName());
        group.renderable->m_fLineWidth = group.LineWidth;
        group.renderable->ApplyLineWidth();
        group.renderable->m_fWidthScale = m_fWidthScale;
        group.renderable->ApplyLineWidth();
        Ogre::Pass* pass = group.material->getTechnique(0)->getPass(0);
        if (pass->getNumTextureUnitStates() > 0)
            pass->getTextureUnitState(0)->setTextureName("Dash.png");
        // A renderable made anew keeps the part's queue, priority and visibility.
        group.renderable->setRenderQueueGroupAndPriority(m_uRenderQueueGroup, static_cast<uint16_t>(group.Priority));
        m_Node->attachObject(group.renderable);
        m_SceneManager->injectMovableObject(group.renderable);
    }
    ShowRenderables();
    UpdateAlpha();
}

void COrbellineGridPart::DrawLines()
{
    CreateRenderables();
    for (auto& [name, group] : m_LineGroups)
    {
        if (group.renderable == nullptr)
            continue;
        LineDrawer drawer(*group.renderable);
        for (const std::vector<Ogre::Vector3>& polyline : group.polylines)
        {
            if (polyline.empty())
                continue;
            Ogre::Vector2 coordinate = Ogre::Vector2::ZERO;
            drawer.MoveTo(polyline.front(), coordinate);
            for (size_t i = 1; i < polyline.size(); ++i)
            {
                coordinate.x += polyline[i - 1].distance(polyline[i]);
                drawer.LineTo(polyline[i], group.colour, coordinate);
            }
            if (!m_bOpenPolylines)
            {
                coordinate.x += polyline.back().distance(polyline.front());
                drawer.LineTo(polyline.front(), group.colour, coordinate);
            }
        }
    }
}

void COrbellineGridPart::Init(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    const std::string p = prefix + m_PartName + ".";
    const std::string l = LanguagePrefix();
    CreateMaterial();

    tuning->GetParameter(p + "AlphaPower", 2.0f);
    tuning->GetParameter(p + "AnimationDuration", 0.3f);
    AddParameterLink(p + "MinAlpha", p + "AlphaPower", p + "AnimationDuration",
                     [this](float minimum, float power, float duration) {
                         m_fMinAlpha = minimum;
                         m_fAlphaPower = power;
                         m_fAnimationDuration = duration;
                         UpdateAlpha();
                     });

    for (auto& [name, group] : m_LineGroups)
    {
        const std::string g = p + name + ".";
        GridLineGroup* line = &group;
        tuning->GetParameter(g + "LineWidth", 1.0f);
        AddParameterLink(g + "LineWidth", [line](float width) {
            line->LineWidth = width;
            if (line->renderable != nullptr)
            {
                line->renderable->m_fLineWidth = width;
                line->renderable->ApplyLineWidth();
            }
        });
        tuning->GetParameter(g + "MaxAlpha", 1.0f);
        tuning->GetParameter(g + "AlphaDecrement", 0.15f);
        AddParameterLink(g + "Priority", [this, line](float priority) {
            line->Priority = static_cast<int16_t>(priority);
            SetRenderQueueGroup(m_uRenderQueueGroup);
        });
        AddParameterLink(g + "MaxAlpha", g + "AlphaDecrement", [this, line](float maximum, float decrement) {
            line->MaxAlpha = maximum;
            line->AlphaDecrement = decrement;
            UpdateAlpha();
        });
        for (const char* component : {"Color.r", "Color.g", "Color.b"})
            tuning->GetParameter(g + component, 255.0f);
        AddParameterLink(g + "Color.r", g + "Color.g", g + "Color.b", [this, line](float r, float g, float b) {
            line->colour = PackColour(r, g, b);
            if (m_LineGroups.begin()->second.renderable != nullptr)
                DrawLines();
        });
    }

    LanguageValue(tuning, p, "TextSize", 0.0015f);
    LanguageValue(tuning, p, "LetterSpacing", 0.0f);
    for (const char* colour : {"TextColor.", "SpecialTextColor."})
    {
        const std::string c = p + colour;
        for (const char* component : {"r", "g", "b"})
            tuning->GetParameter(c + component, 255.0f);
        Ogre::ColourValue* target = colour[0] == 'T' ? &m_TextColor : &m_SpecialTextColor;
        AddParameterLink(c + "r", c + "g", c + "b", [target](float r, float g, float b) {
            *target = Ogre::ColourValue(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
        });
    }
    AddParameterLink(p + l + "TextSize", p + l + "LetterSpacing", p + "TextDisplacement.x", p + "TextDisplacement.y",
                     p + "TextDisplacement.z", [this](float size, float spacing, float x, float y, float z) {
                         m_fTextSize = size;
                         m_fLetterSpacing = spacing;
                         m_TextDisplacement = Ogre::Vector3(x, y, z);
                     });
    AddParameterLink("OrbellineRadius", [this](float radius) {
        m_fGlobeRadius = radius;
        if (!m_LineGroups.empty() && m_LineGroups.begin()->second.renderable != nullptr)
            DrawLines();
    });

    const auto linkShade = [this, tuning](const std::string& shade, const Shade* defaults,
                                          const std::function<void(const Shade&)>& store) {
        const char* components[] = {"Color.r", "Color.g", "Color.b", "Strength"};
        if (defaults != nullptr)
            for (int i = 0; i < 4; ++i)
                tuning->GetParameter(ShadeName(shade, components[i]), (*defaults)[i]);
        AddParameterLink(ShadeName(shade, components[0]), ShadeName(shade, components[1]),
                         ShadeName(shade, components[2]), ShadeName(shade, components[3]),
                         [store](float r, float g, float b, float strength) { store(Shade(r, g, b, strength)); });
    };
    linkShade("GridShade", nullptr, [this](const Shade& shade) { m_GridShade = shade; });
    const Shade gridShade = m_GridShade;
    linkShade("GridMainShade", &gridShade, [this](const Shade& shade) { m_GridMainShade = shade; });
    linkShade("GridTextShade", nullptr, [this](const Shade& shade) {
        m_GridTextShade = shade;
        m_SharedText->m_ShadeColor = Ogre::ColourValue(shade.x, shade.y, shade.z, shade.w);
    });
    linkShade("GridMainTextShade", &gridShade, [this](const Shade& shade) {
        m_GridMainTextShade = shade;
        m_OwnText->m_ShadeColor = Ogre::ColourValue(shade.x, shade.y, shade.z, shade.w);
    });
}

void COrbellineGridPart::UpdateAlpha()
{
    const float steps = std::min(std::max(m_fRelativeScale - 1.0f, 0.0f), 10.0f);
    for (auto& [name, group] : m_LineGroups)
    {
        const float base = group.MaxAlpha - steps * group.AlphaDecrement;
        const float fade = name == m_PrimeGroupName ? std::max(m_fPrimeAlpha, m_fMainAlpha) : m_fMainAlpha;
        group.alpha = fade * base;
        if (group.renderable == nullptr)
            continue;
        const Ogre::GpuProgramParametersSharedPtr parameters = OrbellineGridPartVertexParameters(RenderedTechnique(group.renderable));
        if (Defines(parameters, "alpha_params"))
            parameters->setNamedConstant("alpha_params", Ogre::Vector4(m_fMinAlpha, group.alpha,
                                                                       1.0f / (1.0f - m_fMinAlpha), m_fAlphaPower));
    }
}

void COrbellineGridPart::SetRelativeScale(float scale)
{
    m_fRelativeScale = scale;
    UpdateAlpha();
    m_OwnText->SetShadowColor(Ogre::ColourValue(0.0f, 0.0f, 0.0f, 0.0f));
    for (const CObjectPicker::ObjectPtr& object : m_PickObjects)
        if (auto* text = dynamic_cast<COrbellineGridTextObject*>(object.get()))
            if (std::abs(text->PointsTextScale() - m_OwnText->m_fTextScale) > 0.01f)
                text->PreparePoints();
}

void COrbellineGridPart::InitCaptions()
{
    if (!m_Captions.empty())
        return;
    CreateCaptions();
    m_OwnText->Build();
    m_OwnText->SetShadowColor(Ogre::ColourValue(0.0f, 0.0f, 0.0f, 0.0f));
    if (!m_LineGroups.empty() && m_LineGroups.begin()->second.renderable != nullptr)
        SetOwnTextQueueGroup(m_LineGroups.begin()->second.renderable->getRenderQueueGroup() + 1);
    m_OwnText->m_ShadeColor = Ogre::ColourValue(m_GridMainTextShade.x, m_GridMainTextShade.y, m_GridMainTextShade.z,
                                                m_GridMainTextShade.w);
    SetRelativeScale(m_fRelativeScale);
    if (COrbellineMaterialManager* materials = COrbellineMaterialManager::getSingletonPtr())
    {
        for (COrbellineMaterialManager::MaterialSet* set :
             {&materials->m_simpleMaterials, &materials->m_dayNightSimpleMaterials, &materials->m_scatteringMaterials,
              &materials->m_heightReductionMaterials, &materials->m_scatteringNightLightMaterials,
              &materials->m_dayNightSimpleNightLightMaterials})
            materials->RemoveDeletedObjects(*set);
        materials->CreateHeightReductionMaterials("StaticText.*");
    }
    for (const CObjectPicker::ObjectPtr& object : m_PickObjects)
        if (auto* text = dynamic_cast<COrbellineGridTextObject*>(object.get()))
            text->PreparePoints();
    ShowOwnText();
}

void COrbellineGridPart::SetRenderQueueGroup(uint8_t group)
{
    m_uRenderQueueGroup = group;
    for (auto& [name, line] : m_LineGroups)
        if (line.renderable != nullptr)
            line.renderable->setRenderQueueGroupAndPriority(group, static_cast<uint16_t>(line.Priority));
    SetOwnTextQueueGroup(static_cast<uint8_t>(group + 1));
}

void COrbellineGridPart::SetOwnTextQueueGroup(uint8_t group)
{
    m_OwnText->m_uRenderQueueGroup = group;
    for (Ogre::Entity* entity : m_OwnText->GetEntities())
        entity->setRenderQueueGroup(group);
}

void COrbellineGridPart::SetWidthScale(float scale)
{
    m_fWidthScale = scale;
    for (auto& [name, group] : m_LineGroups)
        if (group.renderable != nullptr)
        {
            group.renderable->m_fWidthScale = scale;
            group.renderable->ApplyLineWidth();
        }
}

float COrbellineGridPart::AdvanceClock()
{
    const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    if (timer == nullptr)
        return m_fClock;
    const float now = static_cast<float>(timer->total);
    if (!m_bGlobalTimeRead)
    {
        m_fLastGlobalTime = now;
        m_bGlobalTimeRead = true;
    }
    m_fClock += now - m_fLastGlobalTime;
    m_fLastGlobalTime = now;
    return m_fClock;
}

float COrbellineGridPart::FadeProgress(float start)
{
    const float elapsed = AdvanceClock() - start;
    if (m_fAnimationDuration <= 0.0f)
        return 1.0f;
    return std::clamp(elapsed / m_fAnimationDuration, 0.0f, 1.0f);
}

GridLineGroup* COrbellineGridPart::PrimeGroup()
{
    const auto found = m_LineGroups.find(m_PrimeGroupName);
    return found == m_LineGroups.end() ? nullptr : &found->second;
}

void COrbellineGridPart::ShowRenderables()
{
    for (auto& [name, group] : m_LineGroups)
        if (group.renderable != nullptr)
            group.renderable->setVisible(m_bVisible || (m_bPrimeShown && name == m_PrimeGroupName));
}

void COrbellineGridPart::SetTextVisible(CStaticText3D& text, bool visible)
{
    if (text.m_bVisible != visible)
        text.SetVisible(visible);
}

void COrbellineGridPart::ShowOwnText()
{
    SetTextVisible(*m_OwnText, m_bNamesShown && (m_bVisible || m_bPrimeShown));
}

void COrbellineGridPart::Update(const Ogre::Camera* camera)
{
    if (m_fPrimeFadeStart >= 0.0f)
    {
        const float t = FadeProgress(m_fPrimeFadeStart);
        m_fPrimeAlpha = m_bPrimeFadeIn ? std::max(m_fPrimeAlpha, t) : std::min(m_fPrimeAlpha, 1.0f - t);
        if (t >= 1.0f)
        {
            m_fPrimeFadeStart = -1.0f;
            m_bPrimeShown = m_bPrimeFadeIn;
            if (GridLineGroup* prime = PrimeGroup(); prime != nullptr && prime->renderable != nullptr)
                prime->renderable->setVisible(m_bVisible || m_bPrimeFadeIn);
            ShowOwnText();
        }
        // The prime line's alpha follows its fade.
        UpdateAlpha();
    }
    if (m_fMainFadeStart >= 0.0f)
    {
        const float t = FadeProgress(m_fMainFadeStart);
        m_fMainAlpha = m_bMainFadeIn ? std::max(m_fMainAlpha, t) : std::min(m_fMainAlpha, 1.0f - t);
        if (t >= 1.0f)
        {
            m_fMainFadeStart = -1.0f;
            if (!m_bMainFadeIn)
            {
                m_bVisible = false;
                ShowRenderables();
            }
        }
        ShowOwnText();
        UpdateAlpha();
    }
    if (!(m_bVisible || m_bPrimeShown) || m_LineGroups.empty())
        return;

    for (auto& [name, group] : m_LineGroups)
    {
        if (group.renderable == nullptr)
            continue;
        const Ogre::GpuProgramParametersSharedPtr parameters = OrbellineGridPartVertexParameters(RenderedTechnique(group.renderable));
        if (Defines(parameters, "v4ShadeColor"))
            parameters->setNamedConstant("v4ShadeColor", group.mainShade ? m_GridMainShade : m_GridShade);
    }
    if (m_SharedText == nullptr || m_Captions.empty())
        return;
    const Ogre::Vector3 view = camera->getDerivedPosition().normalisedCopy();
    const Ogre::Quaternion& orientation = m_Node->_getDerivedOrientation();
    const GridLineGroup* prime = PrimeGroup();
    const GridLineGroup& first = m_LineGroups.begin()->second;
    for (const GridCaption& caption : m_Captions)
    {
        const Ogre::Vector3 anchor = (orientation * caption.anchor).normalisedCopy();
        const float facing = std::clamp((view.dotProduct(anchor) - m_fMinAlpha) / (1.0f - m_fMinAlpha), 0.0f, 1.0f);
        const GridLineGroup& governing = caption.text == m_SharedText || prime == nullptr ? first : *prime;
        caption.text->SetTextAlpha(caption.handle, std::pow(facing, m_fAlphaPower) * governing.alpha);
    }
    m_OwnText->Update();
}

void COrbellineGridPart::SetVisible(bool visible, bool animate)
{
    if (animate)
    {
        m_fMainFadeStart = AdvanceClock();
        m_bMainFadeIn = visible;
    }
    else
    {
        m_fMainAlpha = 1.0f;
        // A fade under way would otherwise end in the state it was heading for.
        m_fMainFadeStart = -1.0f;
        // After a fade-out the lines and captions would stay at its alpha of 0.
        UpdateAlpha();
    }
    if (animate && !visible)
        return;
    m_bVisible = visible;
    ShowRenderables();
    ShowOwnText();
    if (visible)
        m_fPrimeFadeStart = -1.0f;
}

void COrbellineGridPart::SetPrimeLinesVisible(bool visible, bool animate)
{
    if (m_PrimeGroupName.empty() || (!visible && m_fMainFadeStart >= 0.0f && m_bMainFadeIn))
        return;
    GridLineGroup* prime = PrimeGroup();
    if (prime == nullptr)
    {
        LogEngineMessage(FormatString("%s: Group not found.", kPrimeLinesSignature));
        return;
    }
    if (animate)
    {
        m_fPrimeFadeStart = AdvanceClock();
        m_bPrimeFadeIn = visible;
    }
    else
    {
        m_fPrimeAlpha = 1.0f;
        UpdateAlpha();
    }
    if (animate && !visible)
        return;
    m_bPrimeShown = visible;
    if (prime->renderable != nullptr)
        prime->renderable->setVisible(m_bPrimeShown || m_bVisible);
    ShowOwnText();
}

void COrbellineGridPart::RemovePickObjects(CObjectPicker* picker)
{
    if (picker != nullptr)
        for (const CObjectPicker::ObjectPtr& object : m_PickObjects)
            picker->RemoveObject(object);
    m_PickObjects.clear();
}

COrbellineGridPart::Intersection COrbellineGridPart::IntersectLine(const Ogre::Ray&, int64_t) const
{
    return {};
}

bool COrbellineGridPart::HasObjectID(uint32_t objectId) const
{
    return std::any_of(m_PickObjects.begin(), m_PickObjects.end(), [objectId](const CObjectPicker::ObjectPtr& object) {
        return object->GetObjectIds().count(objectId) != 0;
    });
}

bool COrbellineGridPart::PickIdOf(const LineName& name, const std::string& sceneObjectName, uint32_t& objectId)
{
    if (!name.known)
    {
        m_LogOnce(FormatString("%s: %s not found in DB.", kAddPickObjectsSignature, sceneObjectName.c_str()));
        return false;
    }
    objectId = name.objectId;
    return true;
}

float COrbellineGridPart::SurfaceRadius(float latitude, float longitude) const
{
    const float height =
        m_HeightMap != nullptr && m_HeightMap->HasSamples() ? m_HeightMap->GetHeight(latitude, longitude) : 0.0f;
    // Where the map found no surface the caption stays on the globe, not at its centre.
    return height > 0.5f * m_fGlobeRadius ? height : m_fGlobeRadius;
}

CStaticText3D::TextHandle COrbellineGridPart::LayCaption(CStaticText3D* text, const CSpline& path,
                                                         const Ogre::Vector3& offset, const std::wstring& label,
                                                         const Ogre::ColourValue& colour, bool centred, float spacing,
                                                         const Ogre::Vector3& anchor)
{
    const CStaticText3D::TextHandle handle =
        text->AddText(path, offset, Ogre::Vector3::ZERO, label, colour, centred, 0.0f, 1.0f, spacing);
    m_Captions.push_back({text, anchor, handle});
    return handle;
}

std::vector<Ogre::Vector3> COrbellineGridPart::OwnCaptionCentres(
    const std::vector<CStaticText3D::TextHandle>& handles) const
{
    const Ogre::SceneNode* parent = m_OwnText->GetParentNode();
    const Ogre::Matrix4 transform = parent != nullptr ? parent->_getFullTransform() : Ogre::Matrix4::IDENTITY;
    const std::vector<CStaticText3D::BatchRecord>& batches = m_OwnText->GetBatches();
    std::vector<Ogre::Vector3> centres;
    for (const CStaticText3D::TextHandle& handle : handles)
    {
        if (handle.batch >= batches.size() || handle.index >= batches[handle.batch].bounds.size())
            continue;
        centres.push_back(transform * batches[handle.batch].bounds[handle.index].getCenter());
    }
    return centres;
}

std::vector<CStaticText3D::TextHandle> COrbellineGridPart::CaptionHandles(size_t first, size_t last) const
{
    std::vector<CStaticText3D::TextHandle> handles;
    for (size_t i = first; i < last && i < m_Captions.size(); ++i)
        handles.push_back(m_Captions[i].handle);
    return handles;
}

void COrbellineGridPart::AddPickObject(CObjectPicker* picker, const CObjectPicker::ObjectPtr& object)
{
    m_PickObjects.push_back(object);
    picker->AddObject(object);
}

void COrbellineGridPart::AddCaptionPickObjects(CObjectPicker* picker,
                                               const std::vector<CStaticText3D::TextHandle>& handles,
                                               const std::string& name, uint32_t objectId)
{
    for (const CStaticText3D::TextHandle& handle : handles)
        AddPickObject(picker, std::make_shared<COrbellineGridTextObject>(m_OwnText.get(), handle, name, objectId));
}

COrbellineGridPart::Intersection COrbellineGridPart::IntersectGlobe(const Ogre::Ray& ray) const
{
    const auto hit = Ogre::Math::intersects(ray, Ogre::Sphere(Ogre::Vector3::ZERO, m_fGlobeRadius), false);
    return {hit.first, hit.second};
}

bool COrbellineGridPart::MeetShownGlobe(const Ogre::Ray& ray, Intersection& globe, GlobeAngles& angles,
                                        const Ogre::Quaternion& rotation) const
{
    globe = IntersectGlobe(ray);
    if (!globe.hit || !(m_bVisible || m_bPrimeShown))
        return false;
    angles = AnglesOf(rotation * ray.getPoint(globe.distance));
    return true;
}

void COrbellineGridPart::AddLineCaptionPickObjects(CObjectPicker* picker,
                                                   const std::vector<CStaticText3D::TextHandle>& handles,
                                                   const std::string& sceneObjectName)
{
    uint32_t id = 0;
    if (PickIdOf(LookUpLineName(sceneObjectName), sceneObjectName, id))
        AddCaptionPickObjects(picker, handles, sceneObjectName, id);
}

void COrbellineGridPart::AddLinePickObjects(CObjectPicker* picker, const std::string& sceneObjectName)
{
    uint32_t id = 0;
    if (!PickIdOf(LookUpLineName(sceneObjectName), sceneObjectName, id))
        return;
    AddCaptionPickObjects(picker, CaptionHandles(0, m_Captions.size()), sceneObjectName, id);
    AddPickObject(picker, std::make_shared<COrbellineGridGeomObject>(id, this, sceneObjectName, 0));
}

void COrbellineGridPart::AttachOwnTextToNode()
{
    m_OwnText = std::make_unique<CStaticText3D>(m_SceneManager, m_SharedText->GetFont(), m_Node, "", "StaticText3D");
}
}
