#pragma once

#include <CPowerManagerObject.h>
#include <CTuningControlListener.h>

#include <OgreMaterial.h>

namespace Ogre
{
class Entity;
class SceneManager;
}

namespace Orbelline3D
{
// The globe's info pointer: a flat band (a unit quad at z 0 and one at z 1,
// mesh and entity "InfoPointer" with the next unique-name number) drawn with
// the material "InfoPointer", whose programs place and fade it, and the
// pointer's "InfoPointer." tuning values. The band is drawn as a line
// "InfoPointer.Width" times the line-width factor pixels wide. It has no
// per-frame work. Made by the globe scene's initialisation, which clears and
// reads the show flag.
class CInfoPointer : public CPowerManagerObject, public CTuningControlListener
{
public:
    // Without the material "InfoPointer" the pointer logs it and makes no entity.
    CInfoPointer(Ogre::SceneManager* sceneManager, TuningControl* tuning);
    // Destroys the entity and its mesh.
    ~CInfoPointer() override;
    CInfoPointer(const CInfoPointer&) = delete;
    CInfoPointer& operator=(const CInfoPointer&) = delete;

    bool IsAnimating() override { return false; }
    bool HasMovingObjects() override { return false; }

    // Null when the material was missing.
    Ogre::Entity* GetEntity() const { return m_Entity; }

    // The display's line scale: the band's width in pixels is the tuned width times this.
    void SetLineWidthFactor(float factor);

    bool show = false;

private:
    void CreateMesh();
    void AddToTuning(TuningControl* tuning);
    void UpdateLineWidth();

    Ogre::SceneManager* m_SceneManager;
    Ogre::MaterialPtr m_Material;
    Ogre::Entity* m_Entity = nullptr;
    float m_Width = 50.0f;
    float m_LineWidthFactor = 1.0f;
};
}
