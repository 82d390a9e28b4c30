#include "Orbelline/StarrySky/StarrySkyGridParallels.h"

#include "Orbelline/Grid/GridGeometry.h"
#include "Orbelline/Grid/GridLineNames.h"
#include "Orbelline/Lines/LineDrawer.h"
#include "Orbelline/Lines/LineRenderable.h"

#include <TuningControl.h>
#include <util.h>

#include <OgreMath.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>

namespace Orbelline3D
{
namespace
{
// The right ascensions at which the declination of each circle is written.
const float kDegreeCaptionLongitudes[] = {0.0f, 90.0f, 180.0f, 270.0f};
}

CStarrySkyGridParallels::CStarrySkyGridParallels(Ogre::SceneManager* sceneManager, CStaticText3D* captionText,
                                                 Ogre::SceneNode* parent)
    : CStarrySkyGridPart(sceneManager, captionText, parent)
{
    m_Name = "Parallels";
    m_uSegments = 72;
}

void CStarrySkyGridParallels::CreateRenderables()
{
    m_uMainVertexCount = m_uSegments * (180 / m_uStep) * 2;
    m_uSpecialVertexCount = m_uSegments * 2;
    CStarrySkyGridPart::CreateRenderables();
}

void CStarrySkyGridParallels::Init(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    const std::string p = prefix + m_Name + ".";
    m_fMaxLatitude = tuning->GetParameter(p + "MaxLatitude", 88.0f).Value;
    m_CaptionLongitudes.assign(m_uCaptionCount, 0.0f);
    for (size_t i = 0; i < 4 && i < m_uCaptionCount; ++i)
        AddParameterLink(p + FormatString("CaptionLongitude%i", static_cast<int>(i)),
                         [this, i](float longitude) { m_CaptionLongitudes[i] = longitude; });
    AddParameterLink(p + LanguagePrefix() + "SpecialTextSize", [this](float size) { m_fSpecialTextSize = size; });
    CStarrySkyGridPart::Init(tuning, prefix);
    AddParameterLink(p + "MaxLatitude", [this](float latitude) {
        m_fMaxLatitude = latitude;
        DrawLines();
    });
}

void CStarrySkyGridParallels::DrawCircle(LineDrawer& drawer, float declination, uint32_t colour) const
{
    const float clamped = std::clamp(declination, -m_fMaxLatitude, m_fMaxLatitude);
    const Ogre::Vector3 first = SkyPoint(clamped, EquinoxLongitude(), m_fGridRadius);
    drawer.MoveTo(first, Ogre::Vector2::ZERO);
    for (uint64_t i = 1; i < m_uSegments; ++i)
    {
        const float longitude = static_cast<float>(i) * 360.0f / static_cast<float>(m_uSegments) + EquinoxLongitude();
        drawer.LineTo(SkyPoint(clamped, longitude, m_fGridRadius), colour, Ogre::Vector2::ZERO);
    }
    drawer.LineTo(first, colour, Ogre::Vector2::ZERO);
}

void CStarrySkyGridParallels::DrawLines()
{
    if (m_MainLines == nullptr)
        return;
    {
        LineDrawer drawer(*m_MainLines);
        const uint32_t colour = PackColour(m_LineColor);
        const int step = static_cast<int>(m_uStep);
        const int special = static_cast<int>(m_uSpecialStep);
        for (int declination = -90; declination <= 90; declination += step)
        {
            if (special != 0 && std::abs(declination) % special == 0)
                continue;
            DrawCircle(drawer, static_cast<float>(declination), colour);
        }
        drawer.EndDraw();
    }
    if (m_SpecialLines == nullptr)
        return;
    LineDrawer drawer(*m_SpecialLines);
    DrawCircle(drawer, 0.0f, PackColour(m_SpecialLineColor));
    drawer.EndDraw();
}

void CStarrySkyGridParallels::CreateCaptions()
{
    const int count = static_cast<int>(180 / m_uStep) - 1;
    m_EquatorCaptions.clear();
    m_Captions.reserve(4 * static_cast<size_t>(std::max(count, 0)));
    const float direction = IsOppositeToCamera(Ogre::Vector3::UNIT_Z) ? 1.0f : -1.0f;
    for (int k = 0; k < count; ++k)
    {
        const float declination = static_cast<float>(m_uStep) * static_cast<float>(k + 1) - 90.0f;
        const float cosine = std::cos(Ogre::Degree(declination).valueRadians());
        const bool equator = std::abs(declination) < 1.0f;
        std::wstring text;
        float extent = 0.0f;
        float spacing = 0.0f;
        int firstPoint = 0;
        std::vector<float> longitudes;
        if (equator)
        {
            text = LookUpLineName(kEquatorName).label;
            const float width = m_CaptionText->MeasureText(text, true);
            // A name without a drawable glyph has no extent to lay out.
            if (width <= 0.0f)
                continue;
            extent = (static_cast<float>(Utf16Length(text) - 1) * m_fLetterSpacing + width) * m_fSpecialTextSize;
            spacing = CreateCaptionArc(width * m_fSpecialTextSize, declination, m_fGridRadius) / width;
            firstPoint = -2;
            longitudes = m_CaptionLongitudes;
        }
        else
        {
            text = FormatWString(L"%.0f\u00b0%ls", std::abs(declination), declination > 0.0f ? L"N" : L"S");
            extent = m_CaptionText->MeasureText(text, true) * m_fTextSize;
            longitudes.assign(std::begin(kDegreeCaptionLongitudes), std::end(kDegreeCaptionLongitudes));
        }
        for (const float captionLongitude : longitudes)
        {
            const float longitude = captionLongitude + EquinoxLongitude();
            Ogre::Vector3 points[5];
            for (int j = 0; j <= 4; ++j)
                points[j] = SkyPoint(declination,
                                     longitude + direction * static_cast<float>(firstPoint + j) * extent / cosine,
                                     m_fGridRadius);
            const CStaticText3D::TextHandle handle =
                LayCaption(m_CaptionText, CaptionPath(points), points[2], text,
                           equator ? m_SpecialTextColor : m_TextColor, equator, spacing,
                           SkyPoint(declination, longitude, m_fGridRadius), m_Captions);
            if (equator)
                m_EquatorCaptions.push_back(handle);
        }
    }
}

std::vector<Ogre::Vector3> CStarrySkyGridParallels::GetCaptionCentres()
{
    return CaptionCentres(*m_CaptionText, m_EquatorCaptions);
}

void CStarrySkyGridParallels::Update(const Ogre::Camera* camera)
{
    CStarrySkyGridPart::Update(camera);
    if (m_SpecialLines == nullptr || m_SpecialLines->getVisible())
        return;
    for (const CStaticText3D::TextHandle& handle : m_EquatorCaptions)
        m_CaptionText->SetTextAlpha(handle, 0.0f);
}

void CStarrySkyGridParallels::AddPickObjects(CObjectPicker* picker)
{
    AddNamedPickObjects(picker, m_CaptionText, m_EquatorCaptions, kEquatorName, true);
}

CStarrySkyGridPart::Intersection CStarrySkyGridParallels::IntersectLine(const Ogre::Ray& ray) const
{
    Ogre::Vector3 point;
    if (!MeetShownSphere(ray, point))
        return {};
    const Ogre::Vector3 pole = m_ParentNode->getOrientation().zAxis();
    if (CosineOfElevation(point, pole) < 0.99995f)
        return {};
    return {true, kSkyRadius};
}
}
