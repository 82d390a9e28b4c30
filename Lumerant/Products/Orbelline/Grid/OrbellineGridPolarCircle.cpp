#include "Orbelline/Grid/OrbellineGridPolarCircle.h"

#include "Orbelline/Grid/GridGeometry.h"

#include <TuningControl.h>
#include <util.h>

#include <OgreMath.h>

#include <cmath>

namespace Orbelline3D
{
COrbellineGridPolarCircle::COrbellineGridPolarCircle(Ogre::SceneManager* sceneManager, CStaticText3D* sharedText,
                                                     CHeightMap* heightMap, size_t captionsPerHemisphere)
    : COrbellineGridPart(sceneManager, sharedText, heightMap)
    , m_uCaptionsPerHemisphere(captionsPerHemisphere)
{
    m_PartName = "PolarCircles";
    m_NamePattern = "pc_(.*)";
    SetCircle(66.56222534f, "HG_Arctic Circle", "HG_Antarctic Circle");
}

void COrbellineGridPolarCircle::SetCircle(float latitude, const std::string& northernName,
                                          const std::string& southernName)
{
    m_fCircleLatitude = latitude;
    m_NorthernName = northernName;
    m_SouthernName = southernName;
    m_Northern = LookUpLineName(northernName);
    m_Southern = LookUpLineName(southernName);
}

bool COrbellineGridPolarCircle::IsPrimeLine(const std::string& name) const
{
    return name == m_NorthernName || name == m_SouthernName;
}

void COrbellineGridPolarCircle::Init(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    const std::string p = prefix + m_PartName + ".";
    const std::string l = LanguagePrefix();
    const size_t n = m_uCaptionsPerHemisphere;
    m_NorthernLongitudes.resize(n);
    m_SouthernLongitudes.resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        const float initial = static_cast<float>((static_cast<int>(i) * 360) / static_cast<int>(n));
        const std::string north = FormatString("CaptionLongitude%iN", static_cast<int>(i));
        const std::string south = FormatString("CaptionLongitude%iS", static_cast<int>(i));
        LanguageValue(tuning, p, north, initial);
        LanguageValue(tuning, p, south, initial);
        AddParameterLink(p + l + north, [this, i](float longitude) { m_NorthernLongitudes[i] = longitude; });
        AddParameterLink(p + l + south, [this, i](float longitude) { m_SouthernLongitudes[i] = longitude; });
    }
    COrbellineGridPart::Init(tuning, prefix);
    for (auto& [name, group] : m_LineGroups)
        group.mainShade = true;
}

void COrbellineGridPolarCircle::CreateCaptions()
{
    LayHemisphere(-m_fCircleLatitude, m_Southern, m_SpecialTextColor, m_SouthernLongitudes);
    LayHemisphere(m_fCircleLatitude, m_Northern, m_TextColor, m_NorthernLongitudes);
}

void COrbellineGridPolarCircle::LayHemisphere(float latitude, const LineName& name, const Ogre::ColourValue& colour,
                                              const std::vector<float>& longitudes)
{
    const float cosine = std::cos(Ogre::Degree(m_fCircleLatitude).valueRadians());
    const float width = m_OwnText->MeasureText(name.label, true);
    // A name without a drawable glyph has no extent to lay out.
    if (width <= 0.0f)
        return;
    const float extent =
        m_fTextSize * (static_cast<float>(Utf16Length(name.label) - 1) * m_fLetterSpacing + width) / cosine;
    for (const float longitude : longitudes)
    {
        const float radius = SurfaceRadius(latitude, longitude);
        const float spacing = CreateCaptionArc(m_fTextSize * width / cosine, m_fCircleLatitude, radius) / width;
        CSpline path(10);
        for (int k = 0; k <= 8; ++k)
        {
            const float at = longitude - 2.0f * extent + static_cast<float>(k) * extent / 2.0f;
            path.AddPoint(GlobePoint(latitude, at, SurfaceRadius(latitude, at)), false);
        }
        Ogre::Vector3 anchor = Ogre::Vector3::ZERO;
        path.GetPoint(path.GetKeys().back().value / 2.0f, anchor);
        LayCaption(m_OwnText.get(), path, m_TextDisplacement, name.label, colour, true, spacing, anchor);
    }
}

std::vector<Ogre::Vector3> COrbellineGridPolarCircle::GetCaptionCentres(uint32_t objectId)
{
    // Without the southern captions (a label that cannot be drawn) all captions are northern.
    const size_t southern = m_Captions.size() >= 2 * m_uCaptionsPerHemisphere ? m_uCaptionsPerHemisphere : 0;
    if (m_Southern.known && objectId == m_Southern.objectId)
        return OwnCaptionCentres(CaptionHandles(0, southern));
    return OwnCaptionCentres(CaptionHandles(southern, m_Captions.size()));
}

void COrbellineGridPolarCircle::AddPickObjects(CObjectPicker* picker)
{
    const size_t n = m_uCaptionsPerHemisphere;
    AddLineCaptionPickObjects(picker, CaptionHandles(0, n), m_SouthernName);
    AddLineCaptionPickObjects(picker, CaptionHandles(n, 2 * n), m_NorthernName);
}

COrbellineGridPart::Intersection COrbellineGridPolarCircle::IntersectLine(const Ogre::Ray& ray,
                                                                          int64_t lineIndex) const
{
    Intersection globe;
    GlobeAngles angles;
    if (!MeetShownGlobe(ray, globe, angles) || !IsVisible())
        return {};
    const float latitude = Ogre::Degree(angles.latitude).valueRadians();
    const float circle = Ogre::Degree(m_fCircleLatitude).valueRadians();
    const float target = lineIndex == 0 ? circle : -circle;
    return std::abs(latitude - target) <= 0.0025f * m_fRelativeScale ? globe : Intersection{};
}
}
