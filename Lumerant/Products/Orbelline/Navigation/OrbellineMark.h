#pragma once

#include <CPowerManagerObject.h>
#include <CTuningControlListener.h>
#include <LocalClock.h>

#include <OgreVector.h>

namespace Ogre
{
class Billboard;
class BillboardSet;
class Node;
class SceneManager;
}

namespace Orbelline3D
{
// The ring the globe shows where the camera's flight ends: one camera-facing
// billboard (the set "Mark", material "Mark" made from "DiffuseAlpha" with the
// image "mark.png") that fades in while it shrinks from the maximum to the
// minimum size, holds, fades out and hides; 2.2 s with the defaults. Sizes
// are world units divided by the camera's scale. Owned by the globe scene,
// which calls Update every frame on its render thread; it animates exactly
// while it is visible.
class COrbellineMark : public CPowerManagerObject, public CTuningControlListener
{
public:
    COrbellineMark(Ogre::SceneManager* sceneManager, TuningControl* tuning);
    ~COrbellineMark() override;
    COrbellineMark(const COrbellineMark&) = delete;
    COrbellineMark& operator=(const COrbellineMark&) = delete;

    // Starts the timeline at position, its sizes multiplied by scale; no target node.
    void Show(const Ogre::Vector3& position, float scale);
    // Per frame; nothing while hidden.
    void Update();
    void Hide();
    // Through the material's "alphaFactor" when its pass has a fragment
    // program, else through the billboard's colour.
    void SetAlpha(float alpha);

    bool IsAnimating() override;
    bool HasMovingObjects() override { return false; }

    Ogre::BillboardSet* GetBillboardSet() const { return m_BillboardSet; }
    Ogre::Billboard* GetBillboard() const;

    // The current camera's scale; the scene writes it when the zoom changes.
    float cameraScale = 1.0f;
    // The billboard follows this node's world position while it is shown.
    Ogre::Node* targetNode = nullptr;

private:
    void CreateMaterial();
    void CreateBillboard();
    void SetSize(float size);
    float ReadClock();

    float m_AlphaIncTime = 0.0f;
    float m_AlphaDecTime = 0.0f;
    float m_ResizeTime = 0.0f;
    float m_MinSizeTime = 0.0f;
    float m_MinSize = 0.0f;
    float m_MaxSize = 0.0f;
    float m_Scale = 1.0f;
    Ogre::SceneManager* m_SceneManager;
    Ogre::BillboardSet* m_BillboardSet = nullptr;
    LocalClock m_Clock;
    float m_StartTime = 0.0f;
};
}
