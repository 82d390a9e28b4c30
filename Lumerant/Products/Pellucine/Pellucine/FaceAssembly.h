#pragma once

#include <OgrePrerequisites.h>

#include <string>
#include <vector>

class CGlowManual;
class TuningControl;

namespace Pellucine3D
{
class CCrtClock;
class CFlipClockPanels;
class CLCDClock;
class CSimplePellucine;
class CTubeClock;

// Wires a face that a scene file has just put into the desk's scene: finds
// its digit nodes, marks and materials by name and hands them to the face
// object that drives them, and links the face's tuning values. A missing
// node raises the engine's not-found exception; a missing dial material is
// logged and the face goes on without its clones.
class FaceAssembly
{
public:
    FaceAssembly(Ogre::SceneManager* sceneManager, TuningControl& tuning);

    // Each sets the face's twelve-hour flag to the opposite of the desk's
    // 24-hour flag first.
    void InitLEDClock(CSimplePellucine& face, bool twentyFourHour);
    void InitLCDClock(CLCDClock& face, bool twentyFourHour);
    void InitTFTClock(CSimplePellucine& face, bool twentyFourHour);
    void InitScopeClock(CCrtClock& face, bool twentyFourHour);
    // Also appends the glass bulbs to bulbNodes and hides the specular
    // highlights, remembered in hiddenSpecularNodes.
    void InitTubeClock(CTubeClock& tube, bool twentyFourHour, std::vector<Ogre::SceneNode*>& bulbNodes,
                       std::vector<Ogre::SceneNode*>& hiddenSpecularNodes);
    // The glow of the lit tube digits, drawn by the camera; a glow the
    // engine refuses (also at the second size) is logged and left out.
    void InitTubeGlow(CGlowManual& glow, Ogre::Camera* camera);
    // The cards' panel sets, their animated objects and the am/pm card; the
    // panels draw with their own materials (no batches).
    void InitFlipClock(CFlipClockPanels& panels, bool twentyFourHour);

private:
    Ogre::SceneNode* Node(const std::string& name) const;
    // The pair of nodes named, as a face's digits at the position.
    void StorePair(CSimplePellucine& face, int position, const std::string& tens, const std::string& ones);
    // Every entity of the scene whose name fully matches the expression.
    std::vector<Ogre::Entity*> EntitiesMatching(const std::string& expression) const;

    Ogre::SceneManager* m_SceneManager;
    TuningControl& m_Tuning;
};
}
