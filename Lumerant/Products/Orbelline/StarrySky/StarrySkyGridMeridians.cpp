#include "Orbelline/StarrySky/StarrySkyGridMeridians.h"

#include "Orbelline/Lines/LineDrawer.h"
#include "Orbelline/Lines/LineRenderable.h"

#include <TuningControl.h>
#include <util.h>

#include <OgreMath.h>

#include <algorithm>
#include <cmath>

namespace Orbelline3D
{
namespace
{
// The declinations at which every hour is written: each halfway between two
// declination circles, so that no hour shares a circle with the circles'
// degrees or the equator's name.
const float kHourCaptionDeclinations[] = {-52.5f, 7.5f, 52.5f};
}

CStarrySkyGridMeridians::CStarrySkyGridMeridians(Ogre::SceneManager* sceneManager, CStaticText3D* captionText,
                                                 Ogre::SceneNode* parent)
    : CStarrySkyGridPart(sceneManager, captionText, parent)
{
    m_Name = "Meridians";
    m_uSegments = 5;
}

void CStarrySkyGridMeridians::CreateRenderables()
{
    m_uMainVertexCount = (360 / m_uStep - 360 / m_uSpecialStep) * m_uSegments * 2;
    m_uSpecialVertexCount = m_uSegments * 8;
    CStarrySkyGridPart::CreateRenderables();
}

void CStarrySkyGridMeridians::Init(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    const std::string p = prefix + m_Name + ".";
    m_fMaxLatitude = tuning->GetParameter(p + "MaxLatitude", 88.0f).Value;
    m_fCaptionLatitudeN = tuning->GetParameter(p + "CaptionLatitudeN", 30.0f).Value;
    m_fCaptionLatitudeS = tuning->GetParameter(p + "CaptionLatitudeS", -30.0f).Value;
    for (const char* axis : {"z", "y", "x"})
        tuning->GetParameter(p + "PrimeCaptionDisplacement." + axis, 0.0f);
    CStarrySkyGridPart::Init(tuning, prefix);
    AddParameterLink(p + "MaxLatitude", [this](float latitude) {
        m_fMaxLatitude = latitude;
        DrawLines();
    });
    AddParameterLink(p + "CaptionLatitudeN", p + "CaptionLatitudeS", [this](float north, float south) {
        m_fCaptionLatitudeN = north;
        m_fCaptionLatitudeS = south;
    });
    AddParameterLink(p + "PrimeCaptionDisplacement.x", p + "PrimeCaptionDisplacement.y",
                     p + "PrimeCaptionDisplacement.z",
                     [this](float x, float y, float z) { m_PrimeCaptionDisplacement = Ogre::Vector3(x, y, z); });
}

void CStarrySkyGridMeridians::DrawMeridians(CLineRenderable* renderable, uint64_t segments, uint64_t step)
{
    LineDrawer drawer(*renderable);
    const uint32_t colour = PackColour(m_LineColor);
    for (uint64_t longitude = 0; longitude < 360; longitude += step)
    {
        if (m_uSpecialStep != 0 && longitude % m_uSpecialStep == 0)
            continue;
        const float lambda = static_cast<float>(longitude) + EquinoxLongitude();
        for (uint64_t i = 0; i <= segments; ++i)
        {
            const float declination =
                std::clamp(static_cast<float>(i) * 180.0f / static_cast<float>(segments) - 90.0f, -m_fMaxLatitude,
                           m_fMaxLatitude);
            const Ogre::Vector3 point = SkyPoint(declination, lambda, m_fGridRadius);
            if (i == 0)
                drawer.MoveTo(point, Ogre::Vector2::ZERO);
            else
                drawer.LineTo(point, colour, Ogre::Vector2::ZERO);
        }
    }
    drawer.EndDraw();
}

void CStarrySkyGridMeridians::DrawLines()
{
    if (m_MainLines == nullptr)
        return;
    DrawMeridians(m_MainLines, m_uSegments, m_uStep);
    if (m_SpecialLines == nullptr)
        return;
    const uint64_t specialStep = m_uSpecialStep;
    m_uSpecialStep = 0;
    DrawMeridians(m_SpecialLines, m_uSegments, 90);
    m_uSpecialStep = specialStep;
}

void CStarrySkyGridMeridians::CreateCaptions()
{
    const uint64_t count = 360 / m_uStep;
    m_NamedCaptions.clear();
    m_Captions.reserve(3 * count);
    const float direction = IsOppositeToCamera(Ogre::Vector3::UNIT_Z) ? 1.0f : -1.0f;
    for (uint64_t k = 0; k < count; ++k)
    {
        const std::wstring text = FormatWString(L"%dh", static_cast<int>(k));
        const float extent = m_CaptionText->MeasureText(text, true) * m_fTextSize;
        const float longitude = static_cast<float>(k) * 360.0f / static_cast<float>(count) + EquinoxLongitude();
        for (const float declination : kHourCaptionDeclinations)
        {
            const float cosine = std::cos(Ogre::Degree(declination).valueRadians());
            Ogre::Vector3 points[5];
            for (int j = 0; j <= 4; ++j)
                points[j] = SkyPoint(declination, longitude + direction * static_cast<float>(j) * extent / cosine,
                                     m_fGridRadius);
            LayCaption(m_CaptionText, CaptionPath(points), points[2], text, m_TextColor, false, 0.0f,
                       SkyPoint(declination, longitude, m_fGridRadius), m_Captions);
        }
    }
}

std::vector<Ogre::Vector3> CStarrySkyGridMeridians::GetCaptionCentres()
{
    return CaptionCentres(*m_CaptionText, m_NamedCaptions);
}
}
