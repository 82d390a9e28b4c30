#include "Orbelline/Grid/OrbellineGridMeridians.h"

#include "Orbelline/Grid/GridGeometry.h"

#include <TuningControl.h>

#include <OgreMath.h>

#include <cmath>
#include <cwchar>

namespace Orbelline3D
{
namespace
{
const float kNumberLatitudes[] = {-60.0f, 0.0f, 60.0f};
}

std::wstring COrbellineGridMeridians::NumberText(float longitude)
{
    const float a = std::abs(longitude);
    wchar_t text[32];
    if (a >= 1.0f && std::abs(a - 180.0f) >= 1.0f)
        std::swprintf(text, 32, L"%.0f\u00b0 %ls", a, longitude > 0.0f ? L"E" : L"W");
    else
        std::swprintf(text, 32, L"%.0f\u00b0", a);
    return text;
}

void COrbellineGridMeridians::Init(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    const std::string p = prefix + "Meridians.";
    const std::string l = LanguagePrefix();
    LanguageValue(tuning, p, "CaptionLatitudeN", 30.0f);
    LanguageValue(tuning, p, "CaptionLatitudeS", -30.0f);
    AddParameterLink(p + l + "CaptionLatitudeN", p + l + "CaptionLatitudeS", [this](float north, float south) {
        m_fCaptionLatitudeN = north;
        m_fCaptionLatitudeS = south;
    });
    AddParameterLink(p + "PrimeCaptionDisplacement.x", p + "PrimeCaptionDisplacement.y",
                     p + "PrimeCaptionDisplacement.z",
                     [this](float x, float y, float z) { m_PrimeCaptionDisplacement = Ogre::Vector3(x, y, z); });
    COrbellineGridPart::Init(tuning, prefix);
    tuning->GetParameter(p + "NumbersSize", m_fTextSize);
    AddParameterLink(p + "NumbersSize", [this](float size) { m_fNumbersSize = size; });
    Group("Prime").mainShade = true;
}

void COrbellineGridMeridians::CreateCaptions()
{
    m_PrimeCaptions.clear();
    for (int i = 0; i < 24; ++i)
    {
        const float longitude = Ogre::Radian(static_cast<float>(i) * 0.2617994f - 3.1415927f).valueDegrees();
        const std::wstring text = NumberText(longitude);
        const float width = m_SharedText->MeasureText(text, true) * m_fNumbersSize;
        for (const float latitude : kNumberLatitudes)
        {
            const float step = width / std::cos(Ogre::Degree(latitude).valueRadians());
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

    const LineName name = LookUpLineName(kSceneObjectName);
    const float width = m_OwnText->MeasureText(name.label, true);
    // A name without a drawable glyph has no extent to lay out.
    if (width <= 0.0f)
        return;
    const float extent = static_cast<float>(Utf16Length(name.label) - 1) * m_fLetterSpacing + width;
    float spacing = 0.0f;
    LayPrimeCaption(name.label, extent, width, m_fCaptionLatitudeN, spacing);
    LayPrimeCaption(name.label, extent, width, m_fCaptionLatitudeS, spacing);
}

void COrbellineGridMeridians::LayPrimeCaption(const std::wstring& label, float extent, float width, float centre,
                                              float& spacing)
{
    const float step = m_fTextSize * extent / std::cos(Ogre::Degree(centre).valueRadians());
    const float start = centre - 2.0f * step;
    const float radius = SurfaceRadius(centre, 0.0f);
    // Both captions take the spacing measured for the northern one.
    if (m_PrimeCaptions.empty())
        spacing =
            CreateCaptionArc(m_fTextSize * width / std::cos(Ogre::Degree(start).valueRadians()), start, radius) / width;
    CSpline path(10);
    for (int k = 0; k <= 8; ++k)
    {
        const float latitude = start + static_cast<float>(k) * step / 2.0f;
        path.AddPoint(GlobePoint(latitude, 0.0f, SurfaceRadius(latitude, 0.0f)), false);
    }
    m_PrimeCaptions.push_back(LayCaption(m_OwnText.get(), path, m_PrimeCaptionDisplacement, label,
                                         m_SpecialTextColor, true, spacing, GlobePoint(start, 0.0f, radius)));
}

std::vector<Ogre::Vector3> COrbellineGridMeridians::GetCaptionCentres(uint32_t)
{
    return OwnCaptionCentres(m_PrimeCaptions);
}

void COrbellineGridMeridians::AddPickObjects(CObjectPicker* picker)
{
    AddLineCaptionPickObjects(picker, m_PrimeCaptions, kSceneObjectName);
}

COrbellineGridPart::Intersection COrbellineGridMeridians::IntersectLine(const Ogre::Ray& ray, int64_t) const
{
    Intersection globe;
    GlobeAngles angles;
    if (!MeetShownGlobe(ray, globe, angles))
        return {};
    const float latitude = Ogre::Degree(angles.latitude).valueRadians();
    float longitude = angles.longitude > 180.0f ? angles.longitude - 360.0f : angles.longitude;
    longitude = Ogre::Degree(longitude).valueRadians();
    if (std::abs(angles.latitude) <= m_fHitLatitudeLimit &&
        std::abs(longitude) <= 0.0025f * m_fRelativeScale / std::cos(latitude))
        return globe;
    return {};
}
}
