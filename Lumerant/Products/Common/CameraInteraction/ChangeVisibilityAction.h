#pragma once

#include "Action.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

class NodeObject;

// Shows the "show" objects and hides the "hide" objects while started
// actively, the reverse at rest ("ChangeVisibility"); the rest state applies
// from construction on. The change is instantaneous: it never runs.
namespace CameraInteractionSystem
{
class ChangeVisibilityAction : public Action
{
public:
    ChangeVisibilityAction(const nlohmann::json& object, Ogre::SceneManager* sceneManager);

    bool Start(bool active) override;
    bool Update(bool active) override;
    void Reset(Ogre::Camera* camera) override;

private:
    void Apply(bool state);

    std::vector<NodeObject*> m_Show;
    std::vector<NodeObject*> m_Hide;
    bool m_State = false;
};
}
