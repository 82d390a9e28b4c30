#pragma once

#include <CPowerManagerObject.h>

#include <list>
#include <memory>
#include <string>

class TextureFont;
class TuningControl;

namespace Ogre
{
class Camera;
class SceneManager;
class SceneNode;
}

namespace Orbelline3D
{
class CHorizonLine;
class CObjectPicker;
class CStarrySkyGridPart;
class CStaticText3D;

// The sky-map grid: the hour and declination circles with their minor
// lines, the ecliptic (all under the sky node, so that they turn with the
// stars) and the observer's horizon (under a node of its own), with the
// captions of all but the horizon in one shared text set. Tuning under
// "StarrySkyGrid.".
//
// The owner makes it with the sky's node and caption font (the font must
// outlive the grid), calls Init once, then SetRenderQueueGroups and
// SetVisible(false, false); afterwards SetLineWidth, the parts' pick
// objects, SetVisible to show it, Update every frame and UpdateForScale on
// zoom changes. It removes the pick objects (RemovePickObjects) before it
// deletes the grid. Load and render thread of the scene, one at a time.
class CStarrySkyGrid : public CPowerManagerObject
{
public:
    using PartList = std::list<std::unique_ptr<CStarrySkyGridPart>>;

    CStarrySkyGrid(Ogre::SceneManager* sceneManager, TextureFont* font, Ogre::SceneNode* skyNode);
    ~CStarrySkyGrid() override;

    CStarrySkyGrid(const CStarrySkyGrid&) = delete;
    CStarrySkyGrid& operator=(const CStarrySkyGrid&) = delete;

    // Lays the captions to read upright in the camera's current view.
    void Init(TuningControl* tuning, const Ogre::Camera* camera);
    // Appends the part unless the grid is initialised or holds it already.
    void AddPart(CStarrySkyGridPart* part);
    // The parts' frame work, the shared captions, then the horizon.
    void Update(const Ogre::Camera* camera);
    // Switches the captions' shadows off; the lines stay as they are.
    void UpdateForScale(float scale);
    void SetLineWidth(float scale);
    // Lines 43, shared captions 44 (the horizon keeps its own groups).
    void SetRenderQueueGroups();
    // The shared captions follow at once; the lines fade when animated.
    void SetVisible(bool visible, bool animated);
    // Registers every part's pick objects with the picker.
    void AddPickObjects(CObjectPicker* picker);
    // Unregisters and drops every part's pick objects.
    void RemovePickObjects(CObjectPicker* picker);

    bool IsAnimating() override;
    bool HasMovingObjects() override { return false; }

    const PartList& GetParts() const { return m_Parts; }
    CHorizonLine* GetHorizon() const { return m_Horizon; }
    CStaticText3D* GetCaptionText() const { return m_CaptionText.get(); }
    Ogre::SceneNode* GetHorizonNode() const { return m_HorizonNode; }
    const std::string& GetTuningPrefix() const { return m_TuningPrefix; }
    bool IsVisible() const { return m_bVisible; }

private:
    Ogre::SceneManager* m_SceneManager;
    TextureFont* m_Font;
    std::unique_ptr<CStaticText3D> m_CaptionText;
    std::string m_TuningPrefix;
    PartList m_Parts;
    bool m_bInitialised = false;
    bool m_bVisible = true;
    CHorizonLine* m_Horizon = nullptr;
    Ogre::SceneNode* m_HorizonNode = nullptr;
};
}
