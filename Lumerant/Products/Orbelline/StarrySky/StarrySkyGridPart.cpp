#include "Orbelline/StarrySky/StarrySkyGridPart.h"

#include "Orbelline/Grid/GridGeometry.h"
#include "Orbelline/Grid/GridLineNames.h"
#include "Orbelline/Lines/LineRenderable.h"
#include "Orbelline/StarrySky/StarrySkyGridGeomObject.h"
#include "Orbelline/StarrySky/StarrySkyGridTextObject.h"

#include <Common/Astronomy/AstronomicalSeries.h>

#include <CGlobalTimer.h>
#include <GeometryHelpers.h>
#include <MaterialCloning.h>
#include <TuningControl.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgreMath.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSphere.h>
#include <OgreTechnique.h>

#include <algorithm>

namespace Orbelline3D
{
CStarrySkyGridPart::CStarrySkyGridPart(Ogre::SceneManager* sceneManager, CStaticText3D* captionText,
                                       Ogre::SceneNode* parent)
    : m_SceneManager(sceneManager)
    , m_ParentNode(parent)
    , m_CaptionText(captionText)
{
    if (CGlobalTimer::getSingletonPtr() != nullptr)
        ReadClock();
}

CStarrySkyGridPart::~CStarrySkyGridPart()
{
    DestroyRenderable(m_MainLines);
    DestroyRenderable(m_SpecialLines);
    for (const Ogre::MaterialPtr& material : {m_Material, m_SpecialMaterial})
        if (material)
            Ogre::MaterialManager::getSingleton().remove(material);
    m_PickObjects.clear();
    ClearParameterLinks();
}

void CStarrySkyGridPart::DestroyRenderable(CLineRenderable*& renderable)
{
    if (renderable == nullptr)
        return;
    m_SceneManager->extractMovableObject(renderable);
    m_ParentNode->detachObject(renderable);
    delete renderable;
    renderable = nullptr;
}

uint32_t CStarrySkyGridPart::PackColour(const Ogre::ColourValue& colour)
{
    return colour.getAsABGR();
}

Ogre::Vector3 CStarrySkyGridPart::SkyPoint(float declination, float longitude, float radius)
{
    Ogre::Vector3 point;
    SphericalToCartesian(point, declination, longitude, radius);
    return point;
}

float CStarrySkyGridPart::EquinoxLongitude()
{
    static const float siderealAtJ2000 = static_cast<float>(GreenwichSiderealTime(2451545.0, 0.0));
    return -siderealAtJ2000;
}

void CStarrySkyGridPart::SetVertexConstant(const Ogre::MaterialPtr& material, const char* name, float value)
{
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return;
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    if (!pass->hasVertexProgram())
        return;
    const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
    if (parameters->_findNamedConstantDefinition(name) != nullptr)
        parameters->setNamedConstant(name, value);
}

void CStarrySkyGridPart::CreateMaterial()
{
    const std::string name = MakeUniqueName(m_Name + "Material");
    if (CloneMaterial("StarrySkyGrid", name, "General"))
        m_Material = Ogre::MaterialManager::getSingleton().getByName(name);
}

CLineRenderable* CStarrySkyGridPart::MakeRenderable(uint64_t vertexCount, float lineWidth,
                                                    const Ogre::MaterialPtr& material)
{
    Ogre::RenderOperation operation;
    CreateLineRenderOperation(operation, vertexCount);
    auto* renderable = new CLineRenderable("SkyGrid");
    renderable->setRenderOperation(operation);
    if (material)
        renderable->ChangeMaterial(material->getName());
    renderable->m_fLineWidth = lineWidth * m_fWidthMultiplier;
    renderable->m_fWidthScale = m_fWidthScale;
    renderable->ApplyLineWidth();
    m_ParentNode->attachObject(renderable);
    m_SceneManager->injectMovableObject(renderable);
    return renderable;
}

void CStarrySkyGridPart::CreateRenderables()
{
    if (m_uMainVertexCount == 0)
        return;
    DestroyRenderable(m_MainLines);
    DestroyRenderable(m_SpecialLines);
    m_MainLines = MakeRenderable(m_uMainVertexCount, m_fLineWidth, m_Material);
    if (m_Material && m_Material->getNumTechniques() > 0 && m_Material->getTechnique(0)->getNumPasses() > 0)
        m_Material->getTechnique(0)->getPass(0)->setDepthWriteEnabled(false);
    if (m_uSpecialVertexCount == 0)
        return;
    if (m_Material && !m_SpecialMaterial)
        m_SpecialMaterial = m_Material->clone(MakeUniqueName(m_Name + "SpecialMaterial"));
    m_SpecialLines = MakeRenderable(m_uSpecialVertexCount, m_fSpecialLineWidth, m_SpecialMaterial);
}

void CStarrySkyGridPart::Init(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    CreateMaterial();
    CreateRenderables();

    const std::string p = prefix + m_Name + ".";
    const std::string l = LanguagePrefix();
    const auto applyWidth = [this](CLineRenderable* renderable, float width) {
        if (renderable == nullptr)
            return;
        renderable->m_fLineWidth = width * m_fWidthMultiplier;
        renderable->ApplyLineWidth();
    };
    const auto colourLink = [this, tuning, &p](const std::string& name, const std::function<void(float, float, float)>& store) {
        for (const char* component : {".r", ".g", ".b"})
            tuning->GetParameter(p + name + component, 255.0f);
        AddParameterLink(p + name + ".r", p + name + ".g", p + name + ".b", store);
    };
    const auto toColour = [](float r, float g, float b) {
        return Ogre::ColourValue(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
    };

    tuning->GetParameter(p + "AnimationDuration", 0.3f);
    AddParameterLink(p + "AnimationDuration", [this](float duration) { m_fFadeDuration = duration; });
    tuning->GetParameter(p + "LineWidth", 1.0f);
    AddParameterLink(p + "LineWidth", [this, applyWidth](float width) {
        m_fLineWidth = width;
        applyWidth(m_MainLines, width);
    });
    tuning->GetParameter(p + "Alpha", 1.0f);
    AddParameterLink(p + "Alpha", [this](float alpha) {
        m_fAlphaFactor = alpha;
        UpdateAlpha();
    });
    tuning->GetParameter(p + "SpecialLineWidth", 2.0f);
    AddParameterLink(p + "SpecialLineWidth", [this, applyWidth](float width) {
        m_fSpecialLineWidth = width;
        applyWidth(m_SpecialLines, width);
    });
    AddParameterLink(p + "Priority", [this](float priority) {
        m_uPriority = static_cast<uint16_t>(priority);
        SetRenderQueueGroup(m_uRenderQueueGroup);
    });
    tuning->GetParameter(p + "SpecialPriority", tuning->GetParameter("Priority", 0.0f).Value + 1.0f);
    AddParameterLink(p + "SpecialPriority", [this](float priority) {
        m_uSpecialPriority = static_cast<uint16_t>(priority);
        SetRenderQueueGroup(m_uRenderQueueGroup);
    });
    LanguageValue(tuning, p, "TextSize", 0.0015f);
    LanguageValue(tuning, p, "LetterSpacing", 0.0f);
    tuning->GetParameter(p + "TextSize", 0.0029f);
    colourLink("TextColor", [this, toColour](float r, float g, float b) { m_TextColor = toColour(r, g, b); });
    colourLink("SpecialTextColor",
               [this, toColour](float r, float g, float b) { m_SpecialTextColor = toColour(r, g, b); });
    AddParameterLink(p + l + "TextSize", p + l + "LetterSpacing", p + "TextDisplacement.x", p + "TextDisplacement.y",
                     p + "TextDisplacement.z", [this](float size, float spacing, float x, float y, float z) {
                         m_fTextSize = size;
                         m_fLetterSpacing = spacing;
                         m_TextDisplacement = Ogre::Vector3(x, y, z);
                     });
    colourLink("Color", [this, toColour](float r, float g, float b) {
        m_LineColor = toColour(r, g, b);
        DrawLines();
    });
    colourLink("SpecialColor", [this, toColour](float r, float g, float b) {
        m_SpecialLineColor = toColour(r, g, b);
        DrawLines();
    });
    AddParameterLink(prefix + "GridRadius", [this](float radius) {
        m_fGridRadius = radius;
        DrawLines();
    });
}

void CStarrySkyGridPart::SetLineAlpha(float alpha)
{
    SetVertexConstant(m_Material, "alpha", alpha);
    SetVertexConstant(m_SpecialMaterial, "alpha", alpha);
}

void CStarrySkyGridPart::UpdateAlpha()
{
    SetLineAlpha(m_fFadeAlpha * m_fAlphaFactor);
}

void CStarrySkyGridPart::InitCaptions()
{
    if (m_Captions.empty())
        CreateCaptions();
}

void CStarrySkyGridPart::SetRenderQueueGroup(uint8_t group)
{
    m_uRenderQueueGroup = group;
    if (m_MainLines != nullptr)
        m_MainLines->setRenderQueueGroupAndPriority(group, m_uPriority);
    if (m_SpecialLines != nullptr)
        m_SpecialLines->setRenderQueueGroupAndPriority(group, m_uSpecialPriority);
}

float CStarrySkyGridPart::ReadClock()
{
    const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    if (timer == nullptr)
        return m_fOwnTime;
    const float now = static_cast<float>(timer->total);
    if (!m_bClockStarted)
    {
        m_fLastGlobalTime = now;
        m_bClockStarted = true;
    }
    m_fOwnTime += (now - m_fLastGlobalTime) * m_fClockSpeed;
    m_fLastGlobalTime = now;
    return m_fOwnTime;
}

void CStarrySkyGridPart::SetVisible(bool visible, bool specialVisible, bool animated)
{
    if (animated)
    {
        m_fFadeStart = ReadClock();
        m_bFadeIn = visible;
    }
    else
    {
        m_fFadeAlpha = 1.0f;
    }
    if (animated && !visible)
        return;
    m_bVisible = visible;
    if (m_MainLines != nullptr)
        m_MainLines->setVisible(visible);
    if (m_SpecialLines != nullptr)
        m_SpecialLines->setVisible(specialVisible);
}

void CStarrySkyGridPart::Update(const Ogre::Camera*)
{
    if (m_fFadeStart >= 0.0f)
    {
        // A fade of no duration is over at once.
        const float t = m_fFadeDuration > 0.0f
                            ? std::clamp((ReadClock() - m_fFadeStart) / m_fFadeDuration, 0.0f, 1.0f)
                            : 1.0f;
        m_fFadeAlpha = m_bFadeIn ? std::max(m_fFadeAlpha, t) : std::min(m_fFadeAlpha, 1.0f - t);
        if (t >= 1.0f)
        {
            m_fFadeStart = -1.0f;
            if (!m_bFadeIn)
            {
                m_bVisible = false;
                if (m_MainLines != nullptr)
                    m_MainLines->setVisible(false);
                if (m_SpecialLines != nullptr)
                    m_SpecialLines->setVisible(false);
            }
        }
        UpdateAlpha();
    }
    if (m_CaptionText == nullptr || m_Captions.empty() || !m_bVisible)
        return;
    for (const SkyGridCaption& caption : m_Captions)
        m_CaptionText->SetTextAlpha(caption.handle, m_fFadeAlpha * m_fAlphaFactor);
}

bool CStarrySkyGridPart::IsOppositeToCamera(const Ogre::Vector3& direction) const
{
    return direction.dotProduct(m_ViewUp) < 0.0f;
}

void CStarrySkyGridPart::SetWidthScale(float scale)
{
    m_fWidthScale = scale;
    for (CLineRenderable* renderable : {m_MainLines, m_SpecialLines})
        if (renderable != nullptr)
        {
            renderable->m_fWidthScale = scale;
            renderable->ApplyLineWidth();
        }
}

void CStarrySkyGridPart::RemovePickObjects(CObjectPicker* picker)
{
    if (picker != nullptr)
        for (const CObjectPicker::ObjectPtr& object : m_PickObjects)
            picker->RemoveObject(object);
    m_PickObjects.clear();
}

CStarrySkyGridPart::Intersection CStarrySkyGridPart::IntersectLine(const Ogre::Ray&) const
{
    return {};
}

bool CStarrySkyGridPart::HasObjectID(uint32_t objectId) const
{
    return std::any_of(m_PickObjects.begin(), m_PickObjects.end(), [objectId](const CObjectPicker::ObjectPtr& object) {
        return object->GetObjectIds().count(objectId) != 0;
    });
}

void CStarrySkyGridPart::SetRelativeScale(float)
{
}

CSpline CStarrySkyGridPart::CaptionPath(const Ogre::Vector3 (&points)[5])
{
    CSpline path(10);
    for (const Ogre::Vector3& point : points)
        path.AddPoint(point, false);
    return path;
}

CStaticText3D::TextHandle CStarrySkyGridPart::LayCaption(CStaticText3D* text, const CSpline& path,
                                                         const Ogre::Vector3& middle, const std::wstring& label,
                                                         const Ogre::ColourValue& colour, bool centred,
                                                         float spacing, const Ogre::Vector3& anchor,
                                                         std::vector<SkyGridCaption>& captions)
{
    const CStaticText3D::TextHandle handle = text->AddText(path, m_TextDisplacement, -middle.normalisedCopy(), label,
                                                           colour, centred, 0.0f, 1.0f, spacing);
    captions.push_back({anchor, handle});
    return handle;
}

std::vector<CStaticText3D::TextHandle> CStarrySkyGridPart::HandlesOf(const std::vector<SkyGridCaption>& captions)
{
    std::vector<CStaticText3D::TextHandle> handles;
    for (const SkyGridCaption& caption : captions)
        handles.push_back(caption.handle);
    return handles;
}

std::vector<Ogre::Vector3> CStarrySkyGridPart::CaptionCentres(const CStaticText3D& text,
                                                              const std::vector<CStaticText3D::TextHandle>& handles)
{
    const Ogre::SceneNode* parent = text.GetParentNode();
    const Ogre::Matrix4 transform = parent != nullptr ? parent->_getFullTransform() : Ogre::Matrix4::IDENTITY;
    const std::vector<CStaticText3D::BatchRecord>& batches = text.GetBatches();
    std::vector<Ogre::Vector3> centres;
    for (const CStaticText3D::TextHandle& handle : handles)
        if (handle.batch < batches.size() && handle.index < batches[handle.batch].bounds.size())
            centres.push_back(transform * batches[handle.batch].bounds[handle.index].getCenter());
    return centres;
}

void CStarrySkyGridPart::AddNamedPickObjects(CObjectPicker* picker, CStaticText3D* text,
                                             const std::vector<CStaticText3D::TextHandle>& handles,
                                             const std::string& sceneObjectName, bool turnsWithSky)
{
    if (picker == nullptr)
        return;
    std::vector<CObjectPicker::ObjectPtr> made;
    for (const CStaticText3D::TextHandle& handle : handles)
        made.push_back(std::make_shared<CStarrySkyGridTextObject>(text, handle, sceneObjectName, m_fGridRadius));
    if (turnsWithSky)
        made.push_back(std::make_shared<CStarrySkyGridGeomObject>(sceneObjectName, this));
    else
        made.push_back(std::make_shared<CStarrySkyNoRotationGridGeomObject>(sceneObjectName, this));
    for (const CObjectPicker::ObjectPtr& object : made)
    {
        m_PickObjects.push_back(object);
        picker->AddObject(object);
    }
}

bool CStarrySkyGridPart::MeetShownSphere(const Ogre::Ray& ray, Ogre::Vector3& point) const
{
    if (!m_bVisible)
        return false;
    const auto met = Ogre::Math::intersects(ray, Ogre::Sphere(Ogre::Vector3::ZERO, m_fGridRadius), false);
    if (!met.first)
        return false;
    point = ray.getPoint(met.second);
    return true;
}

float CStarrySkyGridPart::CosineOfElevation(const Ogre::Vector3& point, const Ogre::Vector3& axis)
{
    const Ogre::Vector3 direction = point.normalisedCopy();
    const Ogre::Vector3 pole = axis.normalisedCopy();
    const Ogre::Vector3 inPlane = (direction - pole * direction.dotProduct(pole)).normalisedCopy();
    return direction.dotProduct(inPlane);
}
}
