#include "Villages/Verdancy/CYacht.h"

#include "Villages/Shared/TransRotNoise.h"

#include <RandomGenerators.h>

#include <OgreEntity.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

#include <algorithm>

// The pause's clock stands still until a trip has ended.
CYacht::CYacht()
{
    m_WaitClock.speed = 0.0f;
}

CYacht::CYacht(const CYacht& other)
    : CTuningControlListener()
    , m_Entity(other.m_Entity)
    , m_Node(other.m_Node)
    , m_Materials(other.m_Materials)
    , m_NoiseRotation(other.m_NoiseRotation)
    , m_NoiseTranslation(other.m_NoiseTranslation)
    , m_WaitMinimum(other.m_WaitMinimum)
    , m_WaitMaximum(other.m_WaitMaximum)
    , m_WaitTime(other.m_WaitTime)
{
    SetRoute(other.m_Route);
    m_Path.m_Speed = other.m_Path.m_Speed;
    m_WaitClock.speed = 0.0f;
}

CYacht::~CYacht() = default;

void CYacht::SetRoute(const std::vector<Ogre::Vector3>& points)
{
    m_Route = points;
    m_Path.ClearPath();
    for (const Ogre::Vector3& point : points)
        m_Path.GetPath().AddPoint(point, false);
}

float CYacht::GetRouteLength() const
{
    float length = 0.0f;
    for (size_t i = 1; i < m_Route.size(); ++i)
        length += m_Route[i - 1].distance(m_Route[i]);
    return length;
}

void CYacht::AddToTuningControl(TuningControl& tuning, const std::string& prefix)
{
    SetTuningControl(&tuning);
    Villages::LinkTransRotNoise(*this, m_NoiseRotation, m_NoiseTranslation, prefix);
    GetParameter(prefix + ".Speed", 100000.0f);
    AddParameterLink(prefix + ".Speed", [this](float speed) { m_Path.m_Speed = speed; });
    AddParameterLink(prefix + ".WaitTime.Min", prefix + ".WaitTime.Max", [this](float least, float most) {
        m_WaitMinimum = least;
        m_WaitMaximum = most;
    });
}

void CYacht::Start()
{
    m_Path.Restart();
    if (m_Entity)
    {
        // A short set leaves the remaining sub-entities as they are.
        const size_t count = std::min<size_t>(m_Entity->getNumSubEntities(), m_Materials.size());
        for (size_t i = 0; i < count; ++i)
            if (m_Materials[i])
                m_Entity->getSubEntity(i)->setMaterial(m_Materials[i]);
    }
    Move();
    if (m_Entity)
        m_Entity->setVisible(true);
    m_WaitClock.Restart(0.0f, 0.0f);
}

void CYacht::SkipAhead(float seconds)
{
    m_Path.m_Clock.Restart(seconds);
}

void CYacht::Move()
{
    if (!m_Node)
        return;
    m_Path.Modify(m_Node);
    m_Node->setInitialState();
    m_NoiseRotation.Modify(m_Node);
    m_NoiseTranslation.Modify(m_Node);
}

bool CYacht::IsVisible() const
{
    return m_Entity && m_Entity->getVisible();
}

void CYacht::BeginWait()
{
    Hide();
    m_WaitTime = RandomFloat(m_WaitMinimum, m_WaitMaximum);
    m_WaitClock.speed = 1.0f;
}

bool CYacht::AdvanceWait()
{
    m_WaitClock.Advance();
    return m_WaitTime <= m_WaitClock.elapsed;
}

void CYacht::Hide()
{
    if (m_Entity)
        m_Entity->setVisible(false);
}
