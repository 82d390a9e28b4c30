#pragma once

#include "ScriptTestScene.h"

#include <OgreVector.h>

#include <memory>
#include <string>
#include <vector>

class CUnit;
class UnitController;
class UnitManager;

// A script scene for unit tests: a flat walkable surface of cells of one unit
// (the map of FillSurface), unit dummies with a square mesh below them, a
// seeded random sequence and a fixed frame step.
class UnitTestScene
{
public:
    static constexpr double kFrame = 1.0 / 30.0;

    // A size x size surface of nodes without holes.
    explicit UnitTestScene(int size = 41);
    // Leaves the alternative collision mode off for the next test.
    ~UnitTestScene();

    // A dummy node at the position with a child node holding the mesh entity,
    // a square of side 2 * radius around the dummy.
    void AddUnitNodes(const std::string& dummy, const std::string& mesh, const Ogre::Vector3& position,
                      float radius = 1.0f);
    // Starts the script body (after empty entry points) and fills the controller's surface.
    void Start(const std::string& body);
    // Runs a chunk in the controller's state; fails the test on a script error.
    void Run(const std::string& code);
    void Frames(int count, double seconds = kFrame);

    CUnit* Unit(const std::string& name) const;
    UnitManager& Manager() const;
    UnitController& Controller() const { return *m_Controller; }
    ScriptTestScene& Scene() { return m_Scene; }
    double Number(const std::string& global) const { return ScriptTestScene::Number(*m_Controller, global); }
    std::string String(const std::string& global) const { return ScriptTestScene::String(*m_Controller, global); }
    std::vector<std::string> LinesSince(size_t mark) const { return m_Scene.LinesSince(mark); }
    size_t Mark() const { return m_Scene.Lines().size(); }

private:
    ScriptTestScene m_Scene;
    std::vector<std::string> m_Map;
    std::unique_ptr<UnitController> m_Controller;
};
