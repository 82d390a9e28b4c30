#include "Orbelline/StarrySky/HorizonLine.h"

#include "Orbelline/Grid/GridGeometry.h"
#include "Orbelline/Grid/GridLineNames.h"
#include "Orbelline/Lines/LineDrawer.h"
#include "Orbelline/Lines/LineRenderable.h"
#include "Orbelline/StarrySky/StarrySkyGridTextObject.h"
#include "Orbelline/Time/SunPosition.h"

#include <EngineLog.h>
#include <MaterialCloning.h>
#include <TuningControl.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreHardwareBufferManager.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgreMath.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSphere.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <cmath>

namespace Orbelline3D
{
namespace
{
const char* const kDipSignature = "class std::optional<float> __cdecl Orbelline3D::CHorizonLine::Dip(void)";
// The band is drawn before the line, the line before its captions.
constexpr uint8_t kBandGroup = 96;
constexpr uint16_t kBandPriority = 10;
constexpr uint8_t kLineGroup = 98;
constexpr uint8_t kCaptionGroup = 99;
// Where the sun will stand in about half an hour tells rising from setting.
constexpr double kSunLookAheadDays = 0.021;

// The fragment program's constants of pass 0 of technique 0, when it has them.
Ogre::GpuProgramParametersSharedPtr FragmentConstants(const Ogre::MaterialPtr& material)
{
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return {};
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    return pass->hasFragmentProgram() ? pass->getFragmentProgramParameters() : Ogre::GpuProgramParametersSharedPtr();
}

template <typename Value>
void SetFragmentConstant(const Ogre::MaterialPtr& material, const char* name, const Value& value)
{
    const Ogre::GpuProgramParametersSharedPtr parameters = FragmentConstants(material);
    if (parameters && parameters->_findNamedConstantDefinition(name) != nullptr)
        parameters->setNamedConstant(name, value);
}
}

CHorizonLine::CHorizonLine(Ogre::SceneManager* sceneManager, CStaticText3D* captionText,
                           Ogre::SceneNode* horizonNode)
    : CStarrySkyGridPart(sceneManager, captionText, horizonNode)
{
    m_Name = "Horizon";
    m_uSegments = 72;
    m_bDash = true;
    m_OwnText = MakeOwnText();
    const std::string gradientName = MakeUniqueName("Gradient");
    if (CloneMaterial("HorizonGradient", gradientName, "General"))
    {
        ReapplyCloneProperties("HorizonGradient", gradientName);
        m_GradientMaterial = Ogre::MaterialManager::getSingleton().getByName(gradientName);
    }
}

CHorizonLine::~CHorizonLine()
{
    m_OwnText.reset();
    DestroyGradient();
    if (m_GradientMaterial)
        Ogre::MaterialManager::getSingleton().remove(m_GradientMaterial);
}

std::unique_ptr<CStaticText3D> CHorizonLine::MakeOwnText() const
{
    return std::make_unique<CStaticText3D>(m_SceneManager, m_CaptionText->GetFont(), m_ParentNode, "",
                                           "StaticText3DNoLighting");
}

std::optional<float> CHorizonLine::Dip()
{
    const float ratio = m_fPlanetRadius / (m_fPlanetRadius + m_fObserverHeight);
    if (m_fPlanetRadius + m_fObserverHeight > 0.0f && ratio >= -1.0f && ratio <= 1.0f)
        return Ogre::Radian(std::acos(ratio)).valueDegrees();
    if (!m_bDipReported)
        LogEngineMessage(FormatString("%s: No horizon for radius %g and height %g.", kDipSignature,
                                      static_cast<double>(m_fPlanetRadius), static_cast<double>(m_fObserverHeight)));
    m_bDipReported = true;
    return std::nullopt;
}

void CHorizonLine::Init(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    const std::string p = prefix + m_Name + ".";
    const std::string g = p + "Gradient.";
    for (size_t i = 0; i < m_CaptionAzimuths.size(); ++i)
        AddParameterLink(p + FormatString("CaptionLongitude%i", static_cast<int>(i)),
                         [this, i](float azimuth) { m_CaptionAzimuths[i] = azimuth; });
    m_fPlanetRadius = GetParameter("OrbellineRadius", 0.0f);
    CStarrySkyGridPart::Init(tuning, prefix);
    m_fObserverHeight = GetParameter("Camera.StarrySky.ObserverHeight", 0.0f);
    DrawLines();

    AddParameterLink(g + "SegmentsCount", [this](float segments) {
        m_uGradientSegments = segments > 0.0f ? static_cast<uint64_t>(segments) : 0;
        CreateGradient();
    });
    AddParameterLink(g + "Height", [this](float height) {
        m_fGradientHeight = height;
        CreateGradient();
    });
    const auto colourLink = [this, &g](const char* name, void (CHorizonLine::*setter)(float, float, float, float)) {
        const std::string c = g + name + ".";
        AddParameterLink(c + "r", c + "g", c + "b", c + "a",
                         [this, setter](float r, float gr, float b, float a) { (this->*setter)(r, gr, b, a); });
    };
    colourLink("MorningColor", &CHorizonLine::SetMorningColor);
    colourLink("DayColor", &CHorizonLine::SetDayColor);
    colourLink("EveningColor", &CHorizonLine::SetEveningColor);
    colourLink("NightColor", &CHorizonLine::SetNightColor);
    AddParameterLink(g + "Morning", g + "MorningLength", [this](float centre, float length) {
        m_fMorningCentre = centre;
        m_fMorningLength = length;
    });
    AddParameterLink(g + "Evening", g + "EveningLength", [this](float centre, float length) {
        m_fEveningCentre = centre;
        m_fEveningLength = length;
    });
}

void CHorizonLine::SetBandColour(const char* constant, Ogre::ColourValue& colour, float r, float g, float b, float a)
{
    colour = Ogre::ColourValue(r, g, b, a);
    SetFragmentConstant(m_GradientMaterial, constant, colour);
}

void CHorizonLine::SetMorningColor(float r, float g, float b, float a)
{
    SetBandColour("morningColor", m_MorningColor, r, g, b, a);
}

void CHorizonLine::SetDayColor(float r, float g, float b, float a)
{
    SetBandColour("dayColor", m_DayColor, r, g, b, a);
}

void CHorizonLine::SetEveningColor(float r, float g, float b, float a)
{
    SetBandColour("eveningColor", m_EveningColor, r, g, b, a);
}

void CHorizonLine::SetNightColor(float r, float g, float b, float a)
{
    SetBandColour("nightColor", m_NightColor, r, g, b, a);
}

void CHorizonLine::CreateRenderables()
{
    m_uMainVertexCount = m_uSegments * 2;
    m_uSpecialVertexCount = 0;
    CStarrySkyGridPart::CreateRenderables();
}

void CHorizonLine::DrawLines()
{
    if (m_MainLines == nullptr)
        return;
    LineDrawer drawer(*m_MainLines);
    const std::optional<float> dip = Dip();
    if (dip)
    {
        const uint32_t colour = PackColour(m_LineColor);
        for (uint64_t i = 0; i <= m_uSegments; ++i)
        {
            const Ogre::Vector3 point =
                SkyPoint(*dip, 360.0f / static_cast<float>(m_uSegments) * static_cast<float>(i), m_fGridRadius);
            if (i == 0)
                drawer.MoveTo(point, Ogre::Vector2::ZERO);
            else
                drawer.LineTo(point, colour, Ogre::Vector2::ZERO);
        }
    }
    drawer.EndDraw();
}

void CHorizonLine::DestroyGradient()
{
    if (m_GradientEntity == nullptr)
        return;
    const Ogre::MeshPtr mesh = m_GradientEntity->getMesh();
    m_GradientEntity->detachFromParent();
    m_SceneManager->destroyEntity(m_GradientEntity);
    m_GradientEntity = nullptr;
    Ogre::MeshManager::getSingleton().remove(mesh);
}

void CHorizonLine::CreateGradient()
{
    DestroyGradient();
    const std::optional<float> dip = Dip();
    if (m_uGradientSegments == 0 || !dip)
        return;
    using namespace Ogre;
    const size_t segments = static_cast<size_t>(m_uGradientSegments);
    const std::string name = MakeUniqueName("Horizon");
    const MeshPtr mesh = MeshManager::getSingleton().createManual(name, "General");
    SubMesh* band = mesh->createSubMesh();
    band->useSharedVertices = false;
    band->operationType = RenderOperation::OT_TRIANGLE_LIST;
    band->vertexData = new VertexData();
    VertexDeclaration* declaration = band->vertexData->vertexDeclaration;
    declaration->addElement(0, 0, VET_FLOAT3, VES_POSITION);
    declaration->addElement(0, sizeof(float) * 3, VET_FLOAT2, VES_TEXTURE_COORDINATES, 0);
    HardwareBufferManager& buffers = HardwareBufferManager::getSingleton();
    const HardwareVertexBufferSharedPtr vertices =
        buffers.createVertexBuffer(declaration->getVertexSize(0), 4 * segments, HBU_GPU_ONLY);
    const HardwareIndexBufferSharedPtr indices =
        buffers.createIndexBuffer(HardwareIndexBuffer::IT_16BIT, 6 * segments, HBU_GPU_ONLY);
    std::vector<float> vertexFloats;
    std::vector<uint16_t> indexValues;
    const float top = *dip - m_fGradientHeight;
    const auto put = [&vertexFloats, this](float declination, float azimuth, float u, float v) {
        const Vector3 point = SkyPoint(declination, azimuth, m_fGridRadius);
        vertexFloats.insert(vertexFloats.end(), {point.x, point.y, point.z, u, v});
    };
    for (size_t k = 0; k < segments; ++k)
    {
        const float a0 = static_cast<float>(k) * 360.0f / static_cast<float>(segments);
        const float a1 = static_cast<float>(k + 1) * 360.0f / static_cast<float>(segments);
        put(*dip, a0, 0.0f, 0.0f);
        put(*dip, a1, 1.0f, 0.0f);
        put(top, a1, 1.0f, 1.0f);
        put(top, a0, 0.0f, 1.0f);
        const auto first = static_cast<uint16_t>(4 * k);
        indexValues.insert(indexValues.end(), {first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2),
                                               static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 3),
                                               first});
    }
    vertices->writeData(0, vertices->getSizeInBytes(), vertexFloats.data(), true);
    indices->writeData(0, indices->getSizeInBytes(), indexValues.data(), true);
    band->vertexData->vertexBufferBinding->setBinding(0, vertices);
    band->vertexData->vertexCount = 4 * segments;
    band->indexData->indexBuffer = indices;
    band->indexData->indexCount = 6 * segments;
    if (m_GradientMaterial)
        band->setMaterialName(m_GradientMaterial->getName());
    mesh->_setBounds(AxisAlignedBox::BOX_INFINITE);
    mesh->load();

    m_GradientEntity = m_SceneManager->createEntity(name, name, "General");
    m_ParentNode->attachObject(m_GradientEntity);
    // A band made anew after the horizon took its own groups stays behind the line.
    if (m_uRenderQueueGroup == kLineGroup)
        m_GradientEntity->setRenderQueueGroupAndPriority(kBandGroup, kBandPriority);
    else
        m_GradientEntity->setRenderQueueGroup(m_uRenderQueueGroup);
    m_GradientEntity->setVisible(m_MainLines == nullptr || m_MainLines->getVisible());
}

void CHorizonLine::UpdateAlpha()
{
    CStarrySkyGridPart::UpdateAlpha();
    SetFragmentConstant(m_GradientMaterial, "alpha", m_fFadeAlpha);
}

void CHorizonLine::SetOwnTextQueueGroup(uint8_t group)
{
    m_OwnText->m_uRenderQueueGroup = group;
    for (Ogre::Entity* entity : m_OwnText->GetEntities())
        entity->setRenderQueueGroup(group);
}

void CHorizonLine::SetRenderQueueGroup(uint8_t)
{
    m_uRenderQueueGroup = kLineGroup;
    if (m_MainLines != nullptr)
        m_MainLines->setRenderQueueGroupAndPriority(kLineGroup, m_uPriority);
    if (m_SpecialLines != nullptr)
        m_SpecialLines->setRenderQueueGroupAndPriority(kLineGroup, m_uSpecialPriority);
    SetOwnTextQueueGroup(kCaptionGroup);
    if (m_GradientEntity != nullptr)
        m_GradientEntity->setRenderQueueGroupAndPriority(kBandGroup, kBandPriority);
}

void CHorizonLine::InitCaptions()
{
    if (!m_OwnCaptions.empty())
    {
        m_OwnCaptions.clear();
        m_OwnText = MakeOwnText();
        for (const CObjectPicker::ObjectPtr& object : m_PickObjects)
            if (auto* text = dynamic_cast<CStarrySkyGridTextObject*>(object.get()))
                text->SetTextSet(m_OwnText.get());
    }
    CreateCaptions();
    m_OwnText->Build();
    m_OwnText->SetShadowColor(Ogre::ColourValue(0.0f, 0.0f, 0.0f, 0.0f));
    if (m_MainLines != nullptr)
        SetOwnTextQueueGroup(static_cast<uint8_t>(m_MainLines->getRenderQueueGroup() + 1));
}

void CHorizonLine::CreateCaptions()
{
    const std::optional<float> dip = Dip();
    const std::wstring text = LookUpLineName(kSceneObjectName).label;
    const float width = m_OwnText->MeasureText(text, true);
    // A name without a drawable glyph has no extent to lay out.
    if (!dip || width <= 0.0f)
        return;
    const float extent = (static_cast<float>(Utf16Length(text) - 1) * m_fLetterSpacing + width) * m_fTextSize;
    const float cosine = std::cos(Ogre::Degree(*dip).valueRadians());
    const float spacing = CreateCaptionArc(width * m_fTextSize, *dip, m_fGridRadius) / width;
    for (const float azimuth : m_CaptionAzimuths)
    {
        Ogre::Vector3 points[5];
        for (int j = -2; j <= 2; ++j)
            points[j + 2] = SkyPoint(*dip, static_cast<float>(j) * extent * cosine + azimuth, m_fGridRadius);
        CSpline path = CaptionPath(points);
        Ogre::Vector3 anchor = points[2];
        path.GetPoint(path.GetKeys().back().value / 2.0f, anchor);
        LayCaption(m_OwnText.get(), path, points[2], text, m_TextColor, true, spacing, anchor, m_OwnCaptions);
    }
}

std::vector<Ogre::Vector3> CHorizonLine::GetCaptionCentres()
{
    return CaptionCentres(*m_OwnText, HandlesOf(m_OwnCaptions));
}

void CHorizonLine::AddPickObjects(CObjectPicker* picker)
{
    AddNamedPickObjects(picker, m_OwnText.get(), HandlesOf(m_OwnCaptions), kSceneObjectName, false);
}

CStarrySkyGridPart::Intersection CHorizonLine::IntersectLine(const Ogre::Ray& ray) const
{
    Ogre::Vector3 point;
    if (!MeetShownSphere(ray, point))
        return {};
    const float level = m_fPlanetRadius / (m_fPlanetRadius + m_fObserverHeight);
    const Ogre::Vector3 axis = m_ParentNode->getOrientation().zAxis();
    if (!(std::abs(level - CosineOfElevation(point, axis)) <= 0.0001f))
        return {};
    return {true, kSkyRadius};
}

void CHorizonLine::SetRelativeScale(float)
{
    m_OwnText->SetShadowColor(Ogre::ColourValue(0.0f, 0.0f, 0.0f, 0.0f));
}

Ogre::ColourValue CHorizonLine::PhaseColour(float sunHeight, bool rising) const
{
    const float centre = rising ? m_fMorningCentre : m_fEveningCentre;
    const float half = (rising ? m_fMorningLength : m_fEveningLength) / 2.0f;
    const Ogre::ColourValue& phase = rising ? m_MorningColor : m_EveningColor;
    // A phase of no length switches at its centre.
    const auto blend = [half](float offset) {
        return half > 0.0f ? std::clamp(offset / half, 0.0f, 1.0f) : (offset >= 0.0f ? 1.0f : 0.0f);
    };
    if (sunHeight < centre)
    {
        const float b = blend(sunHeight - centre + half);
        return phase * b + m_NightColor * (1.0f - b);
    }
    const float b = blend(sunHeight - centre);
    return phase * (1.0f - b) + m_DayColor * b;
}

void CHorizonLine::UpdateHorizon(const Ogre::Camera* camera)
{
    const Ogre::Vector3 position = camera->getDerivedPosition();
    if (position.squaredLength() > 0.0f)
    {
        const Ogre::Vector3 zenith = position.normalisedCopy();
        m_ParentNode->setOrientation(Ogre::Vector3::NEGATIVE_UNIT_Z.getRotationTo(zenith));
        if (m_SceneManager->hasLight("Sun"))
        {
            const Ogre::Vector3 light = m_SceneManager->getLight("Sun")->getDerivedDirection();
            const float sunHeight = -zenith.dotProduct(light);
            float declination = 0.0f;
            float longitude = 0.0f;
            ComputeSunPosition(kSunLookAheadDays, declination, longitude);
            const bool rising = SkyPoint(declination, longitude, 1.0f).normalisedCopy().dotProduct(zenith) > sunHeight;
            m_BandColour = PhaseColour(sunHeight, rising);
            SetFragmentConstant(m_GradientMaterial, "color", m_BandColour);
        }
    }
    const bool shown = m_MainLines != nullptr && m_MainLines->getVisible();
    if (m_GradientEntity != nullptr)
        m_GradientEntity->setVisible(shown);
    if (m_OwnText->m_bVisible != shown)
        m_OwnText->SetVisible(shown);
    if (m_OwnCaptions.empty() || !m_bVisible)
        return;
    for (const SkyGridCaption& caption : m_OwnCaptions)
        m_OwnText->SetTextAlpha(caption.handle, m_fAlphaFactor * m_fFadeAlpha);
    m_OwnText->Update();
}
}
