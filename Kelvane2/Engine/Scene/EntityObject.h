#pragma once

#include "Object.h"

// The scene object of an entity: plays the first of the entity's animation
// states (in name order).
class EntityObject : public Object
{
public:
    // Takes the entity's visibility and its first animation state.
    EntityObject(Ogre::SceneManager* sceneManager, Ogre::Entity* entity);

    void Update() override;
    const std::string& GetName() const override;
    bool HasAnimation() const override { return m_AnimationState != nullptr; }
    // Plays nothing unless startMs < endMs; recursive is not used.
    void StartAnimation(uint32_t startMs, uint32_t endMs, float offsetMs, float speed, int32_t loops, bool recursive,
                        bool rewindOnFinish) override;
    void StopAnimation() override;
    // Zero while the entity is not attached to a node.
    const Ogre::Vector3& GetWorldPosition() const override;
    const Ogre::Vector3& GetPosition() const override;
    void SetVisible(bool visible) override;

    Ogre::Entity* GetEntity() const { return m_Entity; }
    Ogre::AnimationState* GetAnimationState() const { return m_AnimationState; }

private:
    Ogre::Entity* m_Entity;
    Ogre::AnimationState* m_AnimationState = nullptr;
};
