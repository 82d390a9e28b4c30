#include "Orbelline/Grid/TerminatorLine.h"

#include "Orbelline/Grid/GridGeometry.h"

#include <TuningControl.h>

#include <OgreLight.h>
#include <OgreMatrix3.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <cmath>

namespace Orbelline3D
{
namespace
{
const char* const kSunLight = "Sun";
const float kCaptionLongitudes[] = {45.0f, 135.0f, 225.0f, 315.0f};
}

CTerminatorLine::CTerminatorLine(Ogre::SceneManager* sceneManager, CStaticText3D* sharedText, CHeightMap* heightMap)
    : COrbellineGridPart(sceneManager, sharedText, heightMap)
{
    m_PartName = "Terminator";
    m_PrimeGroupName = "Line";
    AttachOwnTextToNode();
}

void CTerminatorLine::CollectLines(Ogre::SceneManager*)
{
    GridLineGroup& group = Group("Line");
    group.pointCount = kCirclePoints + 1;
    group.polylines.resize(1);
    std::vector<Ogre::Vector3>& circle = group.polylines.front();
    circle.resize(kCirclePoints);
    for (size_t k = 0; k < kCirclePoints; ++k)
    {
        const float longitude = static_cast<float>(k) * 0.05235988f;
        circle[k] = Ogre::Vector3(m_fGlobeRadius * std::sin(longitude), -m_fGlobeRadius * std::cos(longitude), 0.0f);
    }
}

void CTerminatorLine::Init(TuningControl* tuning, const std::string& prefix)
{
    COrbellineGridPart::Init(tuning, prefix);
    const auto link = [this](const std::string& shade, Shade& target) {
        const std::string s = "Atmosphere.Lighting." + shade;
        AddParameterLink(s + "Color.r", s + "Color.g", s + "Color.b", s + "Strength",
                         [&target](float r, float g, float b, float strength) { target = Shade(r, g, b, strength); });
    };
    link("GridTerminatorTextShade", m_TerminatorTextShade);
    link("GridTerminatorShade", m_TerminatorShade);
}

void CTerminatorLine::CreateCaptions()
{
    const LineName name = LookUpLineName(kSceneObjectName);
    const float width = m_OwnText->MeasureText(name.label, true);
    // A name without a drawable glyph has no extent to lay out.
    if (width <= 0.0f)
        return;
    float extent = m_fTextSize * (static_cast<float>(Utf16Length(name.label) - 1) * m_fLetterSpacing + width);
    const float spacing = CreateCaptionArc(m_fTextSize * width, 0.0f, m_fGlobeRadius) / width;
    // With the sun north of the equator the captions run the other way round.
    if (m_SceneManager->hasLight(kSunLight) && m_SceneManager->getLight(kSunLight)->getDerivedDirection().z < 0.0f)
        extent = -extent;
    for (const float centre : kCaptionLongitudes)
    {
        CSpline path(10);
        for (int k = 0; k <= 4; ++k)
            path.AddPoint(GlobePoint(0.0f, centre - 2.0f * extent + static_cast<float>(k) * extent, m_fGlobeRadius),
                          false);
        Ogre::Vector3 anchor = Ogre::Vector3::ZERO;
        path.GetPoint(path.GetKeys().back().value / 2.0f, anchor);
        LayCaption(m_OwnText.get(), path, m_TextDisplacement, name.label, m_TextColor, true, spacing, anchor);
    }
}

std::vector<Ogre::Vector3> CTerminatorLine::GetCaptionCentres(uint32_t)
{
    return OwnCaptionCentres(CaptionHandles(0, m_Captions.size()));
}

void CTerminatorLine::Update(const Ogre::Camera* camera)
{
    m_GridShade = m_TerminatorShade;
    m_OwnText->m_ShadeColor =
        Ogre::ColourValue(m_TerminatorTextShade.x, m_TerminatorTextShade.y, m_TerminatorTextShade.z,
                          m_TerminatorTextShade.w);
    COrbellineGridPart::Update(camera);
    FaceLight();
}

void CTerminatorLine::FaceLight()
{
    if (!m_SceneManager->hasLight(kSunLight))
        return;
    const Ogre::Vector3 light = m_SceneManager->getLight(kSunLight)->getDerivedDirection().normalisedCopy();
    const Ogre::Vector3 north = light.crossProduct(Ogre::Vector3::UNIT_Z).crossProduct(light);
    // A light along the axis leaves the north undefined: keep the last turn.
    if (north.squaredLength() < 1e-12f)
        return;
    const Ogre::Vector3 y = north.normalisedCopy();
    const Ogre::Vector3 x = y.crossProduct(light);
    Ogre::Quaternion orientation;
    orientation.FromAxes(x, y, light);
    m_Node->setOrientation(orientation);
}

void CTerminatorLine::AddPickObjects(CObjectPicker* picker)
{
    AddLinePickObjects(picker, kSceneObjectName);
}

COrbellineGridPart::Intersection CTerminatorLine::IntersectLine(const Ogre::Ray& ray, int64_t) const
{
    Intersection globe;
    GlobeAngles angles;
    // The latitude in the node's space is the angle from the terminator's plane.
    if (!MeetShownGlobe(ray, globe, angles, m_Node->getOrientation().Inverse()))
        return {};
    return std::abs(Ogre::Degree(angles.latitude).valueRadians()) <= 0.0025f * m_fRelativeScale ? globe : Intersection{};
}
}
