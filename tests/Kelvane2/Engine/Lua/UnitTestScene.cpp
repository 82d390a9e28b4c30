#include "UnitTestScene.h"

#include "SurfaceGrid.h"

#include <CUnit.h>
#include <RandomGenerators.h>
#include <TestMesh.h>
#include <UnitController.h>
#include <UnitManager.h>
#include <UnitNameCounts.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

UnitTestScene::UnitTestScene(int size)
    : m_Map(static_cast<size_t>(size), std::string(static_cast<size_t>(size), '.'))
{
    SharedRandom().seed(7);
    UnitNameCounts.clear();
    UnitAltCollisionMode = false;
}

UnitTestScene::~UnitTestScene()
{
    UnitAltCollisionMode = false;
}

void UnitTestScene::AddUnitNodes(const std::string& dummy, const std::string& mesh, const Ogre::Vector3& position,
                                 float radius)
{
    Ogre::SceneManager* manager = m_Scene.GetSceneManager();
    Ogre::SceneNode* node = manager->getRootSceneNode()->createChildSceneNode(dummy, position);
    const float r = radius;
    const std::vector<Ogre::Vector3> corners = {{-r, -r, 0}, {r, -r, 0}, {r, r, 1}, {-r, r, 1}};
    Ogre::Entity* entity =
        manager->createEntity(mesh, MakeTestMesh(mesh + "Mesh", corners, {TestMeshPart{{}, {0, 1, 2, 0, 2, 3}}}));
    node->createChildSceneNode(mesh + "Node")->attachObject(entity);
}

void UnitTestScene::Start(const std::string& body)
{
    m_Controller = m_Scene.StartWith("function Proxy:Render() end\n" + body);
    ASSERT_TRUE(m_Controller->IsInitialized());
    FillSurface(m_Controller->GetSurface(), m_Map);
}

void UnitTestScene::Run(const std::string& code)
{
    ASSERT_EQ("", ScriptTestScene::Run(*m_Controller, code)) << code;
}

void UnitTestScene::Frames(int count, double seconds)
{
    for (int i = 0; i < count; ++i)
        m_Scene.Frame(*m_Controller, seconds);
}

CUnit* UnitTestScene::Unit(const std::string& name) const
{
    return Manager().FindUnit(name);
}

UnitManager& UnitTestScene::Manager() const
{
    return *m_Controller->GetUnitManager();
}
