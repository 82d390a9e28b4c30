#pragma once

#include "LuaClassBinding.h"

#include <OgrePrerequisites.h>

#include <memory>
#include <string>
#include <vector>

class LuaCtrlValue;
class TuningControl;
class lua_Scene;

// The scene script's gateway to the engine (script class "lua_Proxy", the
// global "Proxy"): the main and named scenes, tuning parameters and the
// control values bound to them, the parameters changed since the last frame,
// the engine clock and messages to listening engine objects. Runs the
// script's entry points Proxy.Init, Proxy.Render and Proxy.CameraChanged,
// each as a new coroutine in the global "Proxy_Coroutine". One per Lua state,
// owned by its userdata; used on the thread that runs the state.
class lua_Proxy
{
public:
    struct NamedScene
    {
        Ogre::SceneManager* SceneManager = nullptr;
        // Made by the first GetSceneByName of the name.
        lua_Scene* Scene = nullptr;
        std::string Name;
    };

    // An engine object that hears the scripts' SendMessage texts. It adds
    // itself when it is built and removes itself before it goes.
    class MessageListener
    {
    public:
        virtual void OnMessage(const std::string& message) = 0;

    protected:
        ~MessageListener() = default;
    };

    static constexpr const char* kClassName = "lua_Proxy";
    static const LuaMethodEntry<lua_Proxy> Methods[];
    static lua_Proxy* CreateScriptObject(lua_State* L);

    // The most parameter names one frame keeps as changed.
    static constexpr size_t kMaxChangedValues = 100;

    explicit lua_Proxy(lua_State* L);
    ~lua_Proxy();
    lua_Proxy(const lua_Proxy&) = delete;
    lua_Proxy& operator=(const lua_Proxy&) = delete;

    // Runs Proxy.Init; false when it cannot be started or fails.
    bool OnInit(lua_State* L);
    // Once per frame: the objects' hooks, then Proxy.Render from its start.
    void OnRender(lua_State* L);
    // Runs Proxy.CameraChanged of the state's proxy, when the script has one.
    static void OnCameraChanged(lua_State* L);

    // Scenes report each tuning parameter that changed, then update the
    // control values; only while the controller is initialised.
    void AddChangedValue(const std::string& parameterName);
    void UpdateCtrlValues(lua_State* L);

    void AddMessageListener(MessageListener* listener);
    void RemoveMessageListener(MessageListener* listener);
    // Expires when the proxy goes with its state: a listener that may outlive
    // it asks before it removes itself.
    std::weak_ptr<const void> GetLifetime() const { return m_Lifetime; }

    // Clears the main scene's objects (their globals too) and "MainScene".
    void DeleteScene();

    void SetSceneManager(Ogre::SceneManager* sceneManager) { m_SceneManager = sceneManager; }
    void SetTuningControl(TuningControl* tuningControl) { m_TuningControl = tuningControl; }
    lua_Scene* GetMainScene() const { return m_MainScene; }
    // The main scene's own collection detaches it here.
    void SetMainScene(lua_Scene* scene) { m_MainScene = scene; }
    void AddNamedScene(Ogre::SceneManager* sceneManager, const std::string& name);

    int GetScene(lua_State* L);
    int RegisterInCtrl(lua_State* L);
    int GetTime(lua_State* L);
    int GetElapsedTime(lua_State* L);
    int GetCtrlValue(lua_State* L);
    int ValueChanged(lua_State* L);
    int GetSceneByName(lua_State* L);
    int SendMessage(lua_State* L);

private:
    // Pushes a new scene object published as the global of that name; nil
    // when it cannot be made.
    // The parameter name of GetCtrlValue and ValueChanged (the methods named
    // in their error lines); false, logged and with nil pushed, when it is
    // not a string or there is no tuning tree.
    bool PopParameterName(lua_State* L, const char* argumentMethod, const char* method, std::string& name) const;
    static lua_Scene* PublishScene(lua_State* L, const std::string& globalName, Ogre::SceneManager* sceneManager);

    Ogre::SceneManager* m_SceneManager = nullptr;
    std::string m_SceneName = "MainScene";
    bool m_SceneCreated = false;
    std::vector<std::unique_ptr<LuaCtrlValue>> m_CtrlValues;
    TuningControl* m_TuningControl = nullptr;
    lua_Scene* m_MainScene = nullptr;
    lua_State* m_LuaState;
    // Engine-clock times are doubles, as the clock keeps them.
    double m_LastClockTime = 0.0;
    double m_AccumulatedTime = 0.0;
    float m_TimeFactor = 1.0f;
    bool m_ClockSeen = false;
    int m_LastStackSize = 0x7FFFFFFF;
    std::vector<std::string> m_ChangedValues;
    std::vector<std::unique_ptr<NamedScene>> m_NamedScenes;
    std::vector<MessageListener*> m_MessageListeners;
    std::shared_ptr<const char> m_Lifetime = std::make_shared<const char>();
};
