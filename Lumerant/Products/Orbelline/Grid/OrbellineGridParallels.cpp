#include "Orbelline/Grid/OrbellineGridParallels.h"

#include "Orbelline/Grid/GridGeometry.h"

#include <TuningControl.h>
#include <util.h>

#include <OgreMath.h>

#include <cmath>
#include <cwchar>

namespace Orbelline3D
{
namespace
{
const float kNumberLongitudes[] = {0.0f, 90.0f, 180.0f, 270.0f};
}

std::wstring COrbellineGridParallels::NumberText(float latitude)
{
    wchar_t text[32];
    std::swprintf(text, 32, L"%.0f\u00b0%ls", std::abs(latitude), latitude > 0.0f ? L"N" : L"S");
    return text;
}

void COrbellineGridParallels::Init(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    const std::string p = prefix + "Parallels.";
    const std::string l = LanguagePrefix();
    m_CaptionLongitude.resize(m_uEquatorCaptionCount);
    for (size_t i = 0; i < m_uEquatorCaptionCount; ++i)
    {
        const std::string name = FormatString("CaptionLongitude%i", static_cast<int>(i));
        LanguageValue(tuning, p, name, static_cast<float>(i) * 360.0f / static_cast<float>(m_uEquatorCaptionCount));
        AddParameterLink(p + l + name, [this, i](float longitude) { m_CaptionLongitude[i] = longitude; });
    }
    COrbellineGridPart::Init(tuning, prefix);
    tuning->GetParameter(p + "NumbersSize", m_fTextSize);
    AddParameterLink(p + "NumbersSize", [this](float size) { m_fNumbersSize = size; });
    Group("Equator").mainShade = true;
}

void COrbellineGridParallels::CreateCaptions()
{
    m_EquatorCaptions.clear();
    for (int row = -5; row <= 5; ++row)
    {
        const float latitude = static_cast<float>(row) * 15.0f;
        const float cosine = std::cos(Ogre::Degree(latitude).valueRadians());
        if (std::abs(latitude) < 1.0f)
        {
            const LineName name = LookUpLineName(kSceneObjectName);
            const float width = m_OwnText->MeasureText(name.label, true);
            // A name without a drawable glyph has no extent to lay out.
            if (width <= 0.0f)
                continue;
            const float extent = m_fTextSize * width +
                                 static_cast<float>(Utf16Length(name.label) - 1) * m_fLetterSpacing * m_fTextSize;
            const float step = extent / cosine;
            const float spacing = CreateCaptionArc(m_fTextSize * width / cosine, latitude, m_fGlobeRadius) / width;
            for (const float centre : m_CaptionLongitude)
            {
                const float start = centre - 2.0f * step;
                CSpline path(10);
                for (int k = 0; k <= 4; ++k)
                {
                    const float at = start + static_cast<float>(k) * step;
                    path.AddPoint(GlobePoint(latitude, at, SurfaceRadius(latitude, at)), false);
                }
                m_EquatorCaptions.push_back(LayCaption(m_OwnText.get(), path, m_TextDisplacement, name.label,
                                                       m_SpecialTextColor, true, spacing,
                                                       GlobePoint(latitude, start, m_fGlobeRadius)));
            }
            continue;
        }
        const std::wstring text = NumberText(latitude);
        const float step = m_fNumbersSize * m_SharedText->MeasureText(text, true) / cosine;
        for (const float longitude : kNumberLongitudes)
        {
            CSpline path(10);
            for (int k = 0; k <= 4; ++k)
            {
                const float at = longitude + static_cast<float>(k) * step;
                path.AddPoint(GlobePoint(latitude, at, SurfaceRadius(latitude, at)), false);
            }
            LayCaption(m_SharedText, path, m_TextDisplacement, text, m_TextColor, false, 0.0f,
                       GlobePoint(latitude, longitude, m_fGlobeRadius));
        }
    }
}

std::vector<Ogre::Vector3> COrbellineGridParallels::GetCaptionCentres(uint32_t)
{
    return OwnCaptionCentres(m_EquatorCaptions);
}

void COrbellineGridParallels::AddPickObjects(CObjectPicker* picker)
{
    AddLineCaptionPickObjects(picker, m_EquatorCaptions, kSceneObjectName);
}

COrbellineGridPart::Intersection COrbellineGridParallels::IntersectLine(const Ogre::Ray& ray, int64_t) const
{
    Intersection globe;
    GlobeAngles angles;
    if (!MeetShownGlobe(ray, globe, angles))
        return {};
    return std::abs(Ogre::Degree(angles.latitude).valueRadians()) <= 0.0025f * m_fRelativeScale ? globe : Intersection{};
}
}
