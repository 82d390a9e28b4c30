#include "Orbelline/StarrySky/EclipticLine.h"

#include "Orbelline/Grid/GridGeometry.h"
#include "Orbelline/Grid/GridLineNames.h"
#include "Orbelline/Lines/LineDrawer.h"
#include "Orbelline/Lines/LineRenderable.h"
#include "Orbelline/Time/SunPosition.h"

#include <TuningControl.h>
#include <util.h>

#include <OgreMath.h>
#include <OgrePass.h>
#include <OgreQuaternion.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

namespace Orbelline3D
{
namespace
{
constexpr int kSegments = 72;

Ogre::Vector3 EclipticNormal()
{
    Ogre::Vector3 normal;
    GetEclipticNormal(normal);
    return normal;
}

Ogre::Quaternion About(const Ogre::Vector3& axis, float degrees)
{
    return Ogre::Quaternion(Ogre::Degree(degrees), axis);
}
}

CEclipticLine::CEclipticLine(Ogre::SceneManager* sceneManager, CStaticText3D* captionText, Ogre::SceneNode* parent)
    : CStarrySkyGridPart(sceneManager, captionText, parent)
{
    m_Name = "Ecliptic";
    m_uSegments = kSegments;
    m_bDash = true;
}

Ogre::Vector3 CEclipticLine::EquinoxPoint()
{
    return SkyPoint(0.0f, EquinoxLongitude(), 1.0f) * kSkyRadius;
}

void CEclipticLine::CreateRenderables()
{
    m_Points.clear();
    const Ogre::Vector3 normal = EclipticNormal();
    const Ogre::Vector3 start = EquinoxPoint();
    for (int i = 0; i <= kSegments; ++i)
        m_Points.push_back(About(normal, static_cast<float>(i) * 360.0f / kSegments) * start);
    m_uMainVertexCount = kSegments * 2;
    m_uSpecialVertexCount = 0;
    CStarrySkyGridPart::CreateRenderables();
}

void CEclipticLine::Init(TuningControl* tuning, const std::string& prefix)
{
    CStarrySkyGridPart::Init(tuning, prefix);
    const std::string p = prefix + m_Name + ".";
    tuning->GetParameter(p + "DashLength", 5.0f);
    AddParameterLink(p + "DashLength", [this](float length) {
        m_fDashLength = length;
        ApplyDash();
    });
    for (size_t i = 0; i < m_CaptionLongitudes.size(); ++i)
        AddParameterLink(p + FormatString("CaptionLongitude%i", static_cast<int>(i)),
                         [this, i](float longitude) { m_CaptionLongitudes[i] = longitude; });
}

void CEclipticLine::ApplyDash()
{
    if (!m_Material || m_Material->getNumTechniques() == 0 || m_Material->getTechnique(0)->getNumPasses() == 0)
        return;
    Ogre::Pass* pass = m_Material->getTechnique(0)->getPass(0);
    Ogre::TextureUnitState* unit =
        pass->getNumTextureUnitStates() > 0 ? pass->getTextureUnitState(0) : pass->createTextureUnitState();
    unit->setTextureName("Dash.png");
    unit->setTextureFiltering(Ogre::TFO_NONE);
    unit->setColourOperationEx(Ogre::LBX_SOURCE1, Ogre::LBS_DIFFUSE, Ogre::LBS_TEXTURE);
    unit->setAlphaOperation(Ogre::LBX_MODULATE, Ogre::LBS_TEXTURE, Ogre::LBS_CURRENT);
    unit->setTextureAddressingMode(Ogre::TextureUnitState::TAM_WRAP);
    SetVertexConstant(m_Material, "tc_scale", m_fDashLength);
}

void CEclipticLine::DrawLines()
{
    if (m_MainLines == nullptr || m_Points.size() != kSegments + 1)
        return;
    LineDrawer drawer(*m_MainLines);
    const uint32_t colour = PackColour(m_LineColor);
    drawer.MoveTo(m_Points[0], Ogre::Vector2::ZERO);
    for (int i = 1; i < kSegments; ++i)
        drawer.LineTo(m_Points[i], colour, Ogre::Vector2(m_bDash ? static_cast<float>(i) : 0.0f, 0.0f));
    drawer.LineTo(m_Points[0], colour, Ogre::Vector2(m_bDash ? static_cast<float>(kSegments) : 0.0f, 0.0f));
    drawer.EndDraw();
}

void CEclipticLine::CreateCaptions()
{
    const Ogre::Vector3 normal = EclipticNormal();
    const Ogre::Vector3 start = EquinoxPoint();
    m_Captions.reserve(m_CaptionLongitudes.size());
    const std::wstring text = LookUpLineName(kSceneObjectName).label;
    const float width = m_CaptionText->MeasureText(text, true);
    // A name without a drawable glyph has no extent to lay out.
    if (width <= 0.0f)
        return;
    float extent = (static_cast<float>(Utf16Length(text) - 1) * m_fLetterSpacing + width) * m_fTextSize;
    if (!IsOppositeToCamera(normal))
        extent = -extent;
    const float spacing = CreateCaptionArc(width * m_fTextSize, 0.0f, kSkyRadius) / width;
    for (const float longitude : m_CaptionLongitudes)
    {
        const Ogre::Vector3 anchor = About(normal, longitude) * start;
        Ogre::Vector3 points[5];
        for (int j = -2; j <= 2; ++j)
            points[j + 2] = About(normal, static_cast<float>(j) * extent) * anchor;
        LayCaption(m_CaptionText, CaptionPath(points), points[2], text, m_TextColor, false, spacing, anchor,
                   m_Captions);
    }
}

std::vector<Ogre::Vector3> CEclipticLine::GetCaptionCentres()
{
    return CaptionCentres(*m_CaptionText, HandlesOf(m_Captions));
}

void CEclipticLine::AddPickObjects(CObjectPicker* picker)
{
    AddNamedPickObjects(picker, m_CaptionText, HandlesOf(m_Captions), kSceneObjectName, true);
}

CStarrySkyGridPart::Intersection CEclipticLine::IntersectLine(const Ogre::Ray& ray) const
{
    Ogre::Vector3 point;
    if (!MeetShownSphere(ray, point) || CosineOfElevation(point, EclipticNormal()) < 0.99995f)
        return {};
    return {true, kSkyRadius};
}
}
