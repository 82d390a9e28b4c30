#pragma once

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>

#include <memory>
#include <string>
#include <vector>

class Leaves;

// One group of the leaves list: the entities its lines matched, in order.
struct LeavesGroup
{
    std::string name;
    std::vector<Ogre::Entity*> entities;
};

// The swaying foliage of a scene. Reads the leaves list (a text resource: a
// line "[Name]" starts a group, every other line is a pattern matched against
// whole entity names), makes a Leaves object per matched entity, links each
// group's wave, wind, lighting and ambient parameters under
// "<prefix>.<group>." and "Ambient.Leaves.<group>.", and blows noisy gusts
// through them every frame. Owns the Leaves objects. Built while the scene is
// created; Update runs once per frame on the render thread.
class LeafController : public CTuningControlListener
{
public:
    LeafController(Ogre::SceneManager* sceneManager, TuningControl* tuning, const std::string& listFile,
                   const std::string& prefix);
    ~LeafController() override;

    void Init(const std::string& listFile);
    // The leaves of the named entity, owned here; null, logged, when there is
    // no such entity or it cannot carry leaves.
    Leaves* AddLeaves(const std::string& entityName, bool disableAlphaBlending);
    // Declares and links a group's parameters for these leaves; nothing for null.
    void AddLeavesToTuningControl(Leaves* leaves, const std::string& groupName);
    void Update();

    size_t GetLeavesCount() const { return m_Leaves.size(); }
    // Null when the index is not below the count.
    Leaves* GetLeaves(size_t index) const;
    const std::vector<LeavesGroup>& GetGroups() const { return m_Groups; }

private:
    void ReadList(const std::string& listFile);

    std::string m_Prefix;
    Ogre::SceneManager* m_SceneManager;
    std::vector<std::unique_ptr<Leaves>> m_Leaves;
    std::vector<LeavesGroup> m_Groups;
};
