#pragma once

#include "Common/Units/TUnitEntities.h"

// The record of a unit whose hidden parts stay out: only the entities that
// show at the moment they are collected, in the same order. Scene thread.
struct TUnitEntityList : TUnitEntities
{
    // Appends the visible entities of the node, then those of each child, depth first.
    void CollectEntities(Ogre::SceneNode* node);

    // Where a unit's entities are collected from: the parent of the node its
    // entity hangs from, or that node itself when its parent is the scene's
    // root. Null for a unit without an attached entity.
    static Ogre::SceneNode* StartNode(const CUnit& unit);
};
