#pragma once

#include <ObjectModifier.h>

#include <OgrePrerequisites.h>

#include <memory>
#include <utility>
#include <vector>

// Node modifiers that a scene part owns and the application runs: each one
// made here is entered, with its node, into the application's modifier list
// (BaseApplication::nodeModifiers), which applies it after every frame
// update, and the set takes its entries out of that list again before it
// deletes them. The set must go before the list does (a member of the
// application does). Scene thread.
class NodeModifierSet
{
public:
    using ModifierList = std::vector<std::pair<Ogre::Node*, ObjectModifier*>>;

    explicit NodeModifierSet(ModifierList& applicationList) : m_List(applicationList) {}
    ~NodeModifierSet();

    NodeModifierSet(const NodeModifierSet&) = delete;
    NodeModifierSet& operator=(const NodeModifierSet&) = delete;

    // A new modifier of type T for the node, entered at the end of the list.
    template <class T>
    T& Add(Ogre::Node* node)
    {
        auto modifier = std::make_unique<T>();
        T& added = *modifier;
        m_List.emplace_back(node, modifier.get());
        m_Modifiers.push_back(std::move(modifier));
        return added;
    }

private:
    ModifierList& m_List;
    std::vector<std::unique_ptr<ObjectModifier>> m_Modifiers;
};
