#include "Orbelline/Ocean/ShipControl.h"

#include "Orbelline/Lighting/MaterialConstants.h"

#include <EngineLog.h>
#include <MaterialCloning.h>
#include <Rand15.h>
#include <RandomGenerators.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <algorithm>
#include <cmath>

namespace Orbelline3D
{
namespace
{
const char* const kWakeMaterial = "Ship_Waves 01";
const char* const kWakeGroup = "Marvessa";
// Tries at drawing a free route for an idle vessel in one frame.
constexpr int kRouteTries = 10;

void DestroyRouteNode(Ogre::SceneNode* node)
{
    if (Ogre::SceneNode* parent = node->getParentSceneNode())
        parent->removeChild(node);
    DestroySceneNode(node);
}

// The node's frame with the given axes; a frame that has none (a heading of
// zero length) keeps the node as it is turned.
void Orient(Ogre::SceneNode* node, const Ogre::Vector3& x, const Ogre::Vector3& y, const Ogre::Vector3& z)
{
    if (x.isZeroLength() || y.isZeroLength() || z.isZeroLength() || x.isNaN() || y.isNaN())
        return;
    Ogre::Quaternion orientation;
    orientation.FromAxes(x, y, z);
    node->setOrientation(orientation);
}
}

CShipControl::CShipControl(Ogre::Camera* camera, TuningControl* tuning, CObjectPicker* picker)
    : CTuningControlListener(tuning)
    , m_Camera(camera)
    , m_Picker(picker)
{
    m_SceneManager = DefaultSceneManager();
    if (m_SceneManager == nullptr)
        return;
    InitShips(m_Ships, m_ShipRoutes, "Ship", "Ship_Route");
    InitShips(m_Icebreakers, m_IcebreakerRoutes, "Icebreaker", "Icebreaker_Route");

    m_fRadius = GetParameter("Ships.Radius", 18550.0f);
    m_fSpeed = GetParameter("Ships.Speed", 0.0005f);
    AddParameterLink("Ships.Radius", [this](float radius) { m_fRadius = radius; });
    AddParameterLink("Ships.Speed", [this](float speed) { m_fSpeed = speed; });
    m_fSlowestStepRate = 10.0f;
    m_fFastestStepRate = 60.0f;
}

CShipControl::~CShipControl()
{
    for (std::vector<CShipRoute*>* routes : {&m_ShipRoutes, &m_IcebreakerRoutes})
    {
        for (CShipRoute* route : *routes)
            delete route;
        routes->clear();
    }
    if (m_Picker != nullptr)
    {
        for (const CObjectPicker::ObjectPtr& object : m_PickObjects)
            m_Picker->RemoveObject(object);
        m_Picker->m_LastHits.clear();
    }
    m_PickObjects.clear();
    m_Ships.clear();
    m_Icebreakers.clear();
}

void CShipControl::InitShips(std::list<tagShip>& ships, std::vector<CShipRoute*>& routes,
                             const std::string& shipPrefix, const std::string& routePrefix)
{
    for (unsigned n = 1;; ++n)
    {
        const std::string name = FormatString("%s%02u", shipPrefix.c_str(), n);
        if (!m_SceneManager->hasSceneNode(name))
            break;
        tagShip& ship = ships.emplace_back();
        ship.node = m_SceneManager->getSceneNode(name);
        InitVessel(ship);
    }
    InitRoutes(routes, routePrefix);
}

void CShipControl::InitVessel(tagShip& ship)
{
    ship.node->setVisible(false, true);
    for (Ogre::MovableObject* object : ship.node->getAttachedObjects())
        object->setRenderQueueGroupAndPriority(kQueueGroup, kHullPriority);
    for (Ogre::Node* childNode : ship.node->getChildren())
    {
        auto* child = static_cast<Ogre::SceneNode*>(childNode);
        const std::string& name = child->getName();
        if (name.compare(0, 9, "ShipWaves") == 0)
        {
            InitWake(ship, child);
        }
        else if (name.compare(0, 3, "HV_") == 0 && m_Picker != nullptr)
        {
            const CObjectPicker::ObjectList objects = m_Picker->PrepareObjects(name, m_Picker->GetSceneManager(), false);
            m_PickObjects.insert(m_PickObjects.end(), objects.begin(), objects.end());
            // The smallest id, so that a vessel standing for several is named the same on every run.
            if (!objects.empty() && !objects.front()->GetObjectIds().empty())
            {
                const auto& ids = objects.front()->GetObjectIds();
                ship.objectId = static_cast<int32_t>(*std::min_element(ids.begin(), ids.end()));
            }
        }
    }
}

void CShipControl::InitWake(tagShip& ship, Ogre::SceneNode* child)
{
    if (child->numAttachedObjects() == 0 || child->getAttachedObject(0)->getMovableType() != "Entity")
    {
        LogEngineMessage(FormatString("Ships: %s carries no wake.", child->getName().c_str()));
        return;
    }
    ship.wakeEntity = static_cast<Ogre::Entity*>(child->getAttachedObject(0));
    const std::string& wakeName = ship.wakeEntity->getName();
    // The edition's group holds its wake textures; without it the clone stays beside its source.
    const bool edition = Ogre::ResourceGroupManager::getSingleton().resourceGroupExists(kWakeGroup);
    const std::string clone = FormatString("Ship_Waves_%s_clone", wakeName.c_str());
    if (CloneMaterial(kWakeMaterial, clone, edition ? kWakeGroup : ""))
    {
        const Ogre::MaterialPtr material =
            Ogre::MaterialManager::getSingleton().getByName(clone, Ogre::RGN_AUTODETECT);
        ship.wakeEntity->setMaterial(material);
        if (Ogre::Pass* pass = material->getTechnique(0)->getPass(0))
        {
            pass->setDepthWriteEnabled(false);
            pass->setDepthCheckEnabled(false);
        }
    }
    ship.wakeEntity->setRenderQueueGroupAndPriority(kQueueGroup, kWakePriority);
    tagShip* vessel = &ship;
    AddParameterLink("Ships.WavesSpeed." + wakeName, [vessel](float speed) { vessel->wakeSpeed = speed; });
    ship.wakeScroll = 0.0f;
}

void CShipControl::InitRoutes(std::vector<CShipRoute*>& routes, const std::string& routePrefix)
{
    const auto pointName = [&routePrefix](unsigned route, unsigned point) {
        return FormatString("%s%02u_%02u", routePrefix.c_str(), route, point);
    };
    for (unsigned f = 1; m_SceneManager->hasSceneNode(pointName(f, 1)); ++f)
    {
        auto* route = new CShipRoute(static_cast<int32_t>(routes.size() + 1));
        for (unsigned k = 1; m_SceneManager->hasSceneNode(pointName(f, k)); ++k)
        {
            Ogre::SceneNode* node = m_SceneManager->getSceneNode(pointName(f, k));
            route->AddPoint(node->getPosition());
            if (k != 1)
                DestroyRouteNode(node);
        }
        Ogre::SceneNode* first = m_SceneManager->getSceneNode(pointName(f, 1));
        route->AddPoint(first->getPosition());
        DestroyRouteNode(first);
        routes.push_back(route);
    }
}

void CShipControl::UpdateShips(std::list<tagShip>& ships, std::vector<CShipRoute*>& routes, float step)
{
    for (tagShip& ship : ships)
    {
        if (!ship.active)
        {
            StartTrip(ship, routes, step);
            continue;
        }
        const bool inView = m_Camera->isVisible(ship.node->_getWorldAABB());
        if (ship.shown || inView)
        {
            AdvanceShip(ship, step);
            if (inView)
                continue;
        }
        else
        {
            ship.node->setVisible(true, true);
            ship.shown = true;
            AdvanceShip(ship, step);
        }
        if (ship.laps > 0)
        {
            ship.node->setVisible(false, true);
            ship.active = false;
            ship.route->inUse = false;
        }
    }
}

bool CShipControl::StartTrip(tagShip& ship, std::vector<CShipRoute*>& routes, float step)
{
    // A kind with vessels but no routes keeps them idle.
    if (routes.empty())
        return false;
    CShipRoute* route = nullptr;
    for (int attempt = 0; attempt < kRouteTries && route == nullptr; ++attempt)
    {
        CShipRoute* candidate = routes[static_cast<size_t>(Rand15()) % routes.size()];
        if (!candidate->inUse)
            route = candidate;
    }
    ship.route = route;
    if (route == nullptr)
        return false;

    route->inUse = true;
    ship.active = true;
    ship.position = RandomFloat(0.0f, route->GetLength());
    ship.laps = 0;
    ship.shown = false;
    // Where the route yields no point the vessel keeps its place.
    const Ogre::Vector3 here = ship.node->getPosition().normalisedCopy();
    Ogre::Vector3 first = here;
    route->GetPoint(ship.position, first);
    ship.position += step * m_fSpeed;
    Ogre::Vector3 second = first;
    route->GetPoint(ship.position, second);
    ship.position += step * m_fSpeed;

    ship.node->setPosition(second * m_fRadius);
    const Ogre::Vector3 heading = (second - first).normalisedCopy();
    Orient(ship.node, heading.crossProduct(second).normalisedCopy(), heading, second);
    return true;
}

void CShipControl::AdvanceShip(tagShip& ship, float step)
{
    const float length = ship.route->GetLength();
    ship.position += step * m_fSpeed;
    if (ship.position >= length)
    {
        ship.position -= length;
        ++ship.laps;
    }
    const Ogre::Vector3 previous = ship.node->getPosition().normalisedCopy();
    Ogre::Vector3 point;
    if (ship.route->GetPoint(ship.position, point))
    {
        point.normalise();
        const Ogre::Vector3 travel = (point - previous).normalisedCopy();
        const Ogre::Vector3 heading = (0.1f * travel + 0.9f * ship.node->getOrientation().yAxis()).normalisedCopy();
        ship.node->setPosition(point * m_fRadius);
        Orient(ship.node, heading.crossProduct(point), heading, point);
    }
    ScrollWake(ship, step);
}

void CShipControl::ScrollWake(tagShip& ship, float step)
{
    if (ship.wakeEntity == nullptr)
        return;
    ship.wakeScroll = std::fmod(ship.wakeScroll - step * ship.wakeSpeed, 1.0f);
    Ogre::Technique* technique = ship.wakeEntity->getSubEntity(0)->getMaterial()->getTechnique(0);
    if (technique == nullptr || technique->getNumPasses() == 0)
        return;
    Ogre::Pass* pass = technique->getPass(0);
    if (pass->hasFragmentProgram())
        SetNamedConstantIfExists(ProgramParameters(pass, ProgramKind::Vertex), "texture_scroll_v", ship.wakeScroll);
    else if (pass->getNumTextureUnitStates() > 0)
        pass->getTextureUnitState(0)->setTextureScroll(0.0f, ship.wakeScroll);
}
}
