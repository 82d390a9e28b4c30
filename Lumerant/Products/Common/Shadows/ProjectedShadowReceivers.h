#pragma once

#include <OgrePrerequisites.h>

#include <string>
#include <vector>

class ProjectedShadowPass;

// The receivers of projected shadows: for each entity E named in a text file
// (one exact name a line; a name of no entity is skipped, a missing file is
// logged and names none) a twin "<E>_shadow"
// drawn right after E (render queue group E's + 1; after the
// engine's last group, 105, the first) with the
// projecting material. A twin the scene files bring is reused; else E is
// cloned onto E's node. Until a pass projects onto them, the receiving
// materials' units show the shadows' clear grey, which leaves E as it is. Made
// while the scene is built; Project runs on the render thread every frame
// after the passes have drawn.
class ProjectedShadowReceivers
{
public:
    enum class Visibility
    {
        // The twin shows when E does.
        AsReceiver,
        // The twin is made visible.
        Shown,
    };

    // Twins that share "ProjShadowSolid", projected from one pass.
    void MakeTwins(Ogre::SceneManager* sceneManager, const std::string& listFile, Visibility visibility);
    // Twins whose sub-entities each get a clone of "ProjShadowSolid" named
    // after their own material + "_shadow" (the "Diffuse" unit, where the
    // clone has one, takes the texture of the material's first unit),
    // projected from two passes (direct and ambient); sub-entities whose
    // material's first technique is named "shadow", or that wear their
    // receiver's clone from an earlier set, keep it.
    void MakeTwinsWithOwnMaterials(Ogre::SceneManager* sceneManager, const std::string& listFile,
                                   Visibility visibility);
    // Puts each pass's picture and its camera's projection on the receiving
    // materials: one pass on the first unit of "ProjShadowSolid" (projective
    // texturing from its camera, "texProjMatrix"), two on the units "Direct"
    // and "Ambient" of the own materials ("texProjMatrix1", "texProjMatrix2").
    // Inactive passes are left out.
    void Project(const std::vector<ProjectedShadowPass*>& passes);
    // Hides every twin (shadows switched off).
    void Hide();

    // The name a list file has in the resource groups: the name itself, else
    // a file of that name in other letter case; empty when there is none.
    static std::string FindListFile(const std::string& name);

    const std::vector<Ogre::Entity*>& Twins() const { return m_Twins; }

private:
    Ogre::Entity* MakeTwin(Ogre::SceneManager* sceneManager, Ogre::Entity* receiver, Visibility visibility);

    std::vector<Ogre::Entity*> m_Twins;
    std::vector<Ogre::MaterialPtr> m_OwnMaterials;
};
