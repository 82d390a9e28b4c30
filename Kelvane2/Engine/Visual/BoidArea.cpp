#include "BoidArea.h"

#include "Boid.h"
#include "BoidFactory.h"
#include "DebugLines.h"
#include "IObstacle.h"
#include "SmoothedSteps.h"

#include <RandomGenerators.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kAreaEpsilon = 1.1920929e-7f;
const float kDefaultCounts[5] = {3.0f, 6.0f, 9.0f, 12.0f, 15.0f};
}

BoidArea::BoidArea(Ogre::SceneManager* sceneManager, TuningControl* tuning, int countIndex,
                   const std::string& templateName, const std::string& areaName, const std::string& tuningPrefix)
    : CTuningControlListener(tuning)
    , m_SceneManager(sceneManager)
    , m_CountIndex(countIndex)
    , m_TemplateName(templateName)
    , m_AreaName(areaName.empty() ? areaName : areaName + ".")
    , m_TuningPrefix(tuningPrefix)
{
    CreateBoids();
    AddToTuning();
}

BoidArea::BoidArea(Ogre::SceneManager* sceneManager)
    : m_SceneManager(sceneManager)
{
}

BoidArea::~BoidArea() = default;

template <typename Setter>
void BoidArea::ForEachBoid(Setter setter)
{
    for (const std::shared_ptr<Boid>& boid : m_Boids)
        setter(*boid);
}

void BoidArea::CreateBoids()
{
    m_AreaCenter = Ogre::Vector3(GetParameter(Name("AreaPosition." + m_AreaName + "x"), 0.0f),
                                 GetParameter(Name("AreaPosition." + m_AreaName + "y"), 0.0f),
                                 GetParameter(Name("AreaPosition." + m_AreaName + "z"), 0.0f));
    m_AreaDimensions = Ogre::Vector3(GetParameter(Name("AreaDimension." + m_AreaName + "x"), 0.0f),
                                     GetParameter(Name("AreaDimension." + m_AreaName + "y"), 0.0f),
                                     GetParameter(Name("AreaDimension." + m_AreaName + "z"), 0.0f));

    float counts[5];
    for (int i = 0; i < 5; ++i)
        counts[i] = GetParameter(Name(FormatString("NumBoids_%d", i + 1)), kDefaultCounts[i]);
    const int count = m_CountIndex >= 0 && m_CountIndex < 5 ? static_cast<int>(std::max(counts[m_CountIndex], 0.0f)) : 0;

    const float minimum = std::max(GetParameter(Name("WingWaveSpeed.Min"), 4.0f), 0.0f);
    const float maximum = std::max(GetParameter(Name("WingWaveSpeed.Max"), 5.0f), minimum + 0.01f);

    Ogre::Entity* templateEntity =
        m_SceneManager->hasEntity(m_TemplateName) ? m_SceneManager->getEntity(m_TemplateName) : nullptr;
    for (int i = 0; i < count; ++i)
    {
        Ogre::Entity* clone = CloneEntity(templateEntity);
        if (!clone)
            continue;
        const std::shared_ptr<Boid> boid = AddBoid(m_BoidType, clone->getName(), clone->getName());
        if (!boid)
            continue;
        boid->StartRandomAnimation();
        boid->m_AnimationSpeed = RandomFloat(minimum, maximum);
        const float x = RandomFloat(-1.0f, 1.0f);
        const float y = RandomFloat(-1.0f, 1.0f);
        boid->m_Direction = Ogre::Vector3(x, y, 0.1f).normalisedCopy();
    }
}

Ogre::Entity* BoidArea::CloneEntity(Ogre::Entity* entity)
{
    if (!entity)
        return nullptr;
    entity->setVisible(false);
    const std::string name = FormatString("%s_clone%i", entity->getName().c_str(), NextUniqueNameNumber());
    Ogre::Entity* clone = entity->clone(name);
    Ogre::SceneNode* node = m_SceneManager->getRootSceneNode()->createChildSceneNode(name);
    node->attachObject(clone);
    node->setVisible(true, true);
    return clone;
}

std::shared_ptr<Boid> BoidArea::AddBoid(const std::string& typeName, const std::string& entityName,
                                        const std::string& nodeName)
{
    if (!m_SceneManager->hasEntity(entityName) || !m_SceneManager->hasSceneNode(nodeName))
        return nullptr;
    std::shared_ptr<Boid> boid = BoidFactory::Create(typeName, m_SceneManager->getEntity(entityName),
                                                     m_SceneManager->getSceneNode(nodeName), *this);
    const Ogre::Vector3 low = m_AreaCenter - m_AreaDimensions * 0.5f;
    const Ogre::Vector3 high = m_AreaCenter + m_AreaDimensions * 0.5f;
    for (int k = 0; k < 3; ++k)
        boid->m_Position[k] = RandomFloat(low[k], high[k]);
    m_Boids.push_back(boid);
    m_StepCheckPending = true;
    return boid;
}

const std::vector<BoidArea::SetToAllField>& BoidArea::SetToAllFields()
{
    static const std::vector<SetToAllField> fields = {
        {"SetToAll.CenterOfMassFactor", &Boid::m_CenterOfMassWeight},
        {"SetToAll.FlockSpeedFactor", &Boid::m_FlockSpeedFactor},
        {"SetToAll.CollisionFactor", &Boid::m_SeparationWeight},
        {"SetToAll.CollisionCheckRadius", &Boid::m_SeparationRadius},
        {"SetToAll.AreaDimensionsFactor", &Boid::m_AreaWeight},
        {"SetToAll.FlockDirectionFactor", &Boid::m_AlignmentWeight},
        {"SetToAll.FlockDirectionCheckRadius", &Boid::m_AlignmentRadius},
        // The values files spell it so.
        {"SetToAll.ZAxizMovementFactor", &Boid::m_VerticalDamping},
        {"SetToAll.ObstacleCheckDistance", &Boid::m_ObstacleDistance},
        {"SetToAll.ObstacleCorrectionFactor", &Boid::m_ObstacleWeight},
        {"SetToAll.Speed", &Boid::m_Speed},
    };
    return fields;
}

void BoidArea::AddToTuning()
{
    GetParameter(Name("SetToAll.Scale"), 1.0f);
    AddParameterLink(Name("SetToAll.Scale"), [this](float v) { ForEachBoid([v](Boid& b) { b.m_Scale = v; }); });
    AddParameterLink(Name("SetUsageSmoothedUpdate"), [this](float v) { m_SmoothedUpdate = v != 0.0f; });
    AddParameterLink(Name("MaxUpdateDelta"), [this](float v) {
        m_MaxUpdateDelta = v;
        m_StepCheckPending = true;
    });
    AddParameterLink(Name("MaxUpdates"), [this](float v) { m_MaxUpdates = std::max(static_cast<int32_t>(v), 1); });

    for (const auto& [parameter, field] : SetToAllFields())
        AddParameterLink(Name(parameter),
                         [this, field = field](float v) { ForEachBoid([&](Boid& b) { b.*field = v; }); });

    AddParameterLink(Name("AreaPosition." + m_AreaName + "x"), Name("AreaPosition." + m_AreaName + "y"),
                     Name("AreaPosition." + m_AreaName + "z"),
                     [this](float x, float y, float z) { m_AreaCenter = Ogre::Vector3(x, y, z); });
    AddParameterLink(Name("AreaDimension." + m_AreaName + "x"), Name("AreaDimension." + m_AreaName + "y"),
                     Name("AreaDimension." + m_AreaName + "z"),
                     [this](float x, float y, float z) { m_AreaDimensions = Ogre::Vector3(x, y, z); });
    AddParameterLink(Name("Noise.Scale.x"), Name("Noise.Scale.y"), Name("Noise.Scale.z"), [this](float x, float y, float z) {
        ForEachBoid([&](Boid& b) { b.m_WobbleAmplitude = Ogre::Vector3(x, y, z); });
    });
    AddParameterLink(Name("Noise.Frequency.x"), Name("Noise.Frequency.y"), Name("Noise.Frequency.z"),
                     [this](float x, float y, float z) {
                         ForEachBoid([&](Boid& b) { b.m_WobbleFrequency = Ogre::Vector3(x, y, z); });
                     });
    ForEachBoid([](Boid& b) { b.m_Wobble = true; });
    AddParameterLink(Name("WingWaveSpeed.Min"), Name("WingWaveSpeed.Max"),
                     [this](float minimum, float maximum) { SetWingWaveSpeeds(minimum, maximum); });
    AddParameterLink(Name("Roll.Strength"), Name("Roll.MaxAngle"), [this](float strength, float maxAngle) {
        ForEachBoid([&](Boid& b) {
            b.m_BankStrength = strength;
            b.m_MaxBankAngle = maxAngle;
        });
    });
}

void BoidArea::SetWingWaveSpeeds(float minimum, float maximum)
{
    m_WingWaveSpeedMin = minimum;
    m_WingWaveSpeedMax = maximum;
    const bool range = std::fabs(maximum - minimum) > kAreaEpsilon;
    ForEachBoid([&](Boid& b) { b.m_AnimationSpeed = range ? RandomFloat(minimum, maximum) : minimum; });
}

bool BoidArea::Contains(const Ogre::Vector3& point) const
{
    const Ogre::Vector3 low = m_AreaCenter - m_AreaDimensions * 0.5f;
    const Ogre::Vector3 high = m_AreaCenter + m_AreaDimensions * 0.5f;
    for (int k = 0; k < 3; ++k)
    {
        if (!(low[k] < point[k] && point[k] < high[k]))
            return false;
    }
    return true;
}

void BoidArea::Update(float dt)
{
    if (m_StepCheckPending)
        CheckStepCost();
    for (const std::shared_ptr<IObstacle>& obstacle : m_Obstacles)
        obstacle->Update();

    if (!m_SmoothedUpdate || dt <= m_MaxUpdateDelta)
    {
        UpdateBoids(dt);
        return;
    }
    if (static_cast<int>(dt / m_MaxUpdateDelta) > m_MaxUpdates)
    {
        for (int i = 0; i < m_MaxUpdates; ++i)
            UpdateBoids(dt / static_cast<float>(m_MaxUpdates));
        return;
    }
    RunSmoothedSteps(dt, m_MaxUpdateDelta, [this](float step) { UpdateBoids(step); });
}

void BoidArea::CheckStepCost()
{
    m_Clock.Advance();
    const float before = m_Clock.elapsed;
    UpdateBoids(0.0f);
    m_Clock.Advance();
    const float cost = m_Clock.elapsed - before;
    if (m_MaxUpdateDelta < 2.0f * cost)
        m_MaxUpdateDelta = 2.0f * cost;
    m_StepCheckPending = false;
}

void BoidArea::UpdateBoids(float dt)
{
    if (!m_Boids.empty())
    {
        Ogre::Vector3 sum = Ogre::Vector3::ZERO;
        for (const std::shared_ptr<Boid>& boid : m_Boids)
            sum += boid->m_Position;
        m_CenterOfMass = sum / static_cast<float>(m_Boids.size());
    }
    for (const std::shared_ptr<Boid>& boid : m_Boids)
        boid->Update(dt);
}

void BoidArea::DrawDebugShapes(DebugLines& lines, bool box, bool obstacles) const
{
    if (box)
        DrawDebugBox(lines);
    if (!obstacles)
        return;
    for (const std::shared_ptr<IObstacle>& obstacle : m_Obstacles)
        obstacle->DrawDebug(lines);
}

void BoidArea::DrawDebugBox(DebugLines& lines) const
{
    const Ogre::Vector3 half = m_AreaDimensions * 0.5f;
    auto corner = [&](int i) {
        return m_AreaCenter + Ogre::Vector3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
    };
    // Each edge joins two corners that differ in one axis bit.
    for (int i = 0; i < 8; ++i)
    {
        for (int bit = 1; bit < 8; bit <<= 1)
        {
            if (!(i & bit))
                lines.AddLine(corner(i), corner(i | bit), Ogre::ColourValue::White);
        }
    }
}
