#include "Orbelline/Grid/InternationalDateLine.h"

#include "Orbelline/Grid/GridGeometry.h"

#include <TuningControl.h>

#include <OgreMath.h>

#include <algorithm>

namespace Orbelline3D
{
void CInternationalDateLine::Init(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    const std::string p = prefix + "IDL.";
    LanguageValue(tuning, p, "CaptionLatitudeN", 30.0f);
    LanguageValue(tuning, p, "CaptionLatitudeS", -30.0f);
    COrbellineGridPart::Init(tuning, prefix);
    const std::string l = LanguagePrefix();
    AddParameterLink(p + l + "CaptionLatitudeN", p + l + "CaptionLatitudeS", [this](float north, float south) {
        m_fCaptionLatitudeN = north;
        m_fCaptionLatitudeS = south;
    });
    if (!m_LineGroups.empty())
        m_LineGroups.begin()->second.mainShade = true;
}

void CInternationalDateLine::CreateCaptions()
{
    if (m_LineGroups.empty() || m_LineGroups.begin()->second.polylines.empty())
        return;
    const std::vector<Ogre::Vector3>& line = m_LineGroups.begin()->second.polylines.front();
    const LineName name = LookUpLineName(kSceneObjectName);
    const float width = m_OwnText->MeasureText(name.label, true);
    // A name without a drawable glyph has no extent to lay out.
    if (width <= 0.0f)
        return;
    const float extent = (static_cast<float>(Utf16Length(name.label) - 1) * m_fLetterSpacing + width) * m_fTextSize;

    // North: the first point from the start of the line below the caption's start.
    const float startN = m_fCaptionLatitudeN - 2.0f * extent;
    float longitudeN = 0.0f;
    for (const Ogre::Vector3& point : line)
    {
        const GlobeAngles angles = AnglesOf(point);
        if (angles.latitude < startN)
        {
            longitudeN = angles.longitude;
            break;
        }
    }
    const float spacing = CreateCaptionArc(width * m_fTextSize, startN, SurfaceRadius(m_fCaptionLatitudeN, longitudeN)) / width;
    LayNameCaption(name.label, startN, extent, longitudeN, m_fCaptionLatitudeN, spacing);

    // South: the first point from the end of the line above the caption's start.
    const float startS = m_fCaptionLatitudeS - 2.0f * extent;
    float longitudeS = longitudeN;
    for (auto point = line.rbegin(); point != line.rend(); ++point)
    {
        const GlobeAngles angles = AnglesOf(*point);
        if (angles.latitude > startS)
        {
            longitudeS = angles.longitude;
            break;
        }
    }
    LayNameCaption(name.label, startS, extent, longitudeS, m_fCaptionLatitudeS, spacing);
}

void CInternationalDateLine::LayNameCaption(const std::wstring& label, float start, float step, float longitude,
                                            float captionLatitude, float spacing)
{
    const float radius = SurfaceRadius(captionLatitude, longitude);
    CSpline path(10);
    for (int k = 0; k <= 4; ++k)
        path.AddPoint(GlobePoint(start + static_cast<float>(k) * step, longitude, radius), false);
    LayCaption(m_OwnText.get(), path, m_TextDisplacement, label, m_TextColor, true, spacing,
               GlobePoint(start, longitude, m_fGlobeRadius));
}

std::vector<Ogre::Vector3> CInternationalDateLine::GetCaptionCentres(uint32_t)
{
    return OwnCaptionCentres(CaptionHandles(0, m_Captions.size()));
}

void CInternationalDateLine::AddPickObjects(CObjectPicker* picker)
{
    AddLinePickObjects(picker, kSceneObjectName);
}

COrbellineGridPart::Intersection CInternationalDateLine::IntersectLine(const Ogre::Ray& ray, int64_t) const
{
    const Intersection globe = IntersectGlobe(ray);
    if (!globe.hit || !(IsVisible() || IsPrimeShown()) || m_LineGroups.empty() ||
        m_LineGroups.begin()->second.polylines.empty())
        return {};
    const Ogre::Vector3 point = ray.getPoint(globe.distance);
    const std::vector<Ogre::Vector3>& line = m_LineGroups.begin()->second.polylines.front();
    const float reach = 100.0f * m_fRelativeScale;
    for (size_t i = 1; i < line.size(); ++i)
    {
        const Ogre::Vector3 segment = line[i] - line[i - 1];
        const float squared = segment.squaredLength();
        const float along = squared > 0.0f ? std::clamp((point - line[i - 1]).dotProduct(segment) / squared, 0.0f, 1.0f)
                                           : 0.0f;
        if (point.distance(line[i - 1] + segment * along) < reach)
            return globe;
    }
    return {};
}
}
