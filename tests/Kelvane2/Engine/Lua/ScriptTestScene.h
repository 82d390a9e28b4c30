#pragma once

#include <HeadlessSceneRoot.h>
#include <LogCapture.h>

#include <TuningControl.h>

#include <OgrePrerequisites.h>

#include <lua.hpp>

#include <memory>
#include <string>
#include <vector>

class CGlobalTimer;
class SceneFileBuilder;
class UnitController;

// Script entry points that do nothing, for scripts that test something else.
extern const char* const kEmptyEntryPoints;

// A GPU-free scene for script tests: an engine root with one scene manager,
// scene objects and the engine clock on a time the test steps, a tuning tree,
// the base scripts and a folder of scripts the test writes (a resource
// location, so controllers find them by name).
class ScriptTestScene
{
public:
    explicit ScriptTestScene(bool withBaseScripts = true);
    ~ScriptTestScene();

    void WriteScript(const std::string& name, const std::string& text);
    // A controller that ran its initialisation on the script.
    std::unique_ptr<UnitController> Start(const std::string& scriptName, bool withTuning = true);
    // Writes "Scene.lua" as kEmptyEntryPoints followed by the body and starts it.
    std::unique_ptr<UnitController> StartWith(const std::string& body);

    // Advances the clocks by a frame of the given length and runs the controller's frame.
    void Frame(UnitController& controller, double seconds = 1.0 / 60.0);

    // Builds the nodes of a scene file made with the writer.
    void LoadScene(const SceneFileBuilder& builder);
    // An entity named like its node (a quad with one sub-mesh per material)
    // on a node below the root.
    Ogre::Entity* AddGeometry(const std::string& name, const std::vector<std::string>& materials);

    // Runs a chunk in the controller's state; the error text, empty on success.
    static std::string Run(UnitController& controller, const std::string& code);
    static double Number(UnitController& controller, const std::string& global);
    static std::string String(UnitController& controller, const std::string& global);

    // The engine-log lines written since the mark (an earlier Lines().size()).
    std::vector<std::string> LinesSince(size_t mark) const;
    bool Logged(const std::string& text) const { return m_Log.Contains(text); }
    const std::vector<std::string>& Lines() const { return m_Log.Lines(); }

    Ogre::SceneManager* GetSceneManager() const { return m_Root.GetSceneManager(); }
    TuningControl& GetTuning() { return m_Tuning; }
    CGlobalTimer& GetClock() { return *m_Clock; }

private:
    HeadlessSceneRoot m_Root;
    LogCapture m_Log;
    std::unique_ptr<CGlobalTimer> m_Clock;
    TuningControl m_Tuning;
    std::string m_Folder;
};
