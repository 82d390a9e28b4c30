#pragma once

#include <OgreMaterial.h>
#include <OgrePrerequisites.h>

#include <map>
#include <string>

namespace Pellucine3D
{
// What the flip panels of the program share: the kerning of each number
// (how far its two digits move apart), the material each panel entity had
// when it was first registered, and the sub-entities that already have a
// material of their own. The desk empties them when it goes. The entries of
// entities remember the scene that holds them: a scene that goes takes its
// entries along, so that a later scene's entity or sub-entity made at a
// freed address is never taken for one already known.
struct FlipPanelTables
{
    struct PanelMaterial
    {
        Ogre::SceneManager* scene;
        Ogre::MaterialPtr material;
    };
    std::map<int, float> kerning;
    std::map<Ogre::Entity*, PanelMaterial> panelMaterials;
    std::map<Ogre::SubEntity*, Ogre::SceneManager*> processedSubEntities;

    void Clear();
    // Drops the entries of the scene's entities (the pointers are only compared).
    void Forget(Ogre::SceneManager* scene);
};
FlipPanelTables& SharedFlipPanelTables();

// The twelve panel nodes of a card, in this order: static upper half
// ("_01_a", its tens, "_01_a2"), the flap's back ("_02_b", ...), the flap's
// front ("_02_a", ...) and the static lower half ("_03_b", ...); each as the
// single centred digit, the tens and the ones.
struct FlipPanelSet
{
    enum Slot
    {
        NewTop,
        NewFlapBack = 3,
        OldFlapFront = 6,
        OldBottom = 9,
    };
    Ogre::SceneNode* nodes[12] = {};
};

// The scene node of the name, its entities' sub-entities given material
// clones of their own ("<material>_<name>") once; null, with a logged line,
// when the scene has no such node.
Ogre::SceneNode* FindPanelNode(const std::string& name, Ogre::SceneManager* sceneManager);
// The card of a unit prefix ("Flip_hour"): with the 24-hour panels the
// tens are the "...3" nodes where they exist, else the "...1" nodes; the
// alternative not used is hidden.
FlipPanelSet LoadPanelSet(const std::string& prefix, Ogre::SceneManager* sceneManager, bool use24HourPanels);

// Sets the horizontal scroll of the "Diffuse" unit of every pass of the
// material to the digit's cell of the strip, moved by the offset.
void SetDiffuseScroll(const Ogre::MaterialPtr& material, unsigned digit, float offset);

// One half of a card: a number 0..9 on the centred single panel, larger
// ones on the tens and ones panels, moved apart by the number's kerning.
class FlipPanel
{
public:
    void Assign(Ogre::SceneNode* single, Ogre::SceneNode* tens, Ogre::SceneNode* ones);
    void SetNumber(unsigned value);
    // Shows the single panel or the pair as the number asks.
    void RefreshVisibility();

    Ogre::Entity* m_Single = nullptr;
    Ogre::Entity* m_Tens = nullptr;
    Ogre::Entity* m_Ones = nullptr;
    Ogre::MaterialPtr m_SingleMaterial;
    Ogre::MaterialPtr m_TensMaterial;
    Ogre::MaterialPtr m_OnesMaterial;
    unsigned m_Value = 0;
};

// A card's four halves: the new number's upper half and the flap's back
// showing its lower half, the old number's lower half and the flap's front
// showing its upper half.
class FlipUnit
{
public:
    void Assign(const FlipPanelSet& set);

    FlipPanel m_NewTop;
    FlipPanel m_OldBottom;
    FlipPanel m_NewFlapBack;
    FlipPanel m_OldFlapFront;
    FlipPanelSet m_Set;
};
}
