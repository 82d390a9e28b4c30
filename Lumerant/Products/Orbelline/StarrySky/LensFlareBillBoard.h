#pragma once

#include <OgrePrerequisites.h>
#include <OgreSharedPtr.h>

#include <string>

namespace Orbelline3D
{
// One lens flare: a square of side 2 x half size in pixels, drawn in the
// overlay group 101 by the vertex program of its clone of
// "LensFlaresBillboard", which places it at the screen point ("position")
// turned and scaled by "m4Rotation". Owns its mesh and its entity on the
// root node of the scene it is drawn in. Render thread.
class CLensFlareBillBoard
{
public:
    explicit CLensFlareBillBoard(Ogre::SceneManager* sceneManager);
    ~CLensFlareBillBoard();

    CLensFlareBillBoard(const CLensFlareBillBoard&) = delete;
    CLensFlareBillBoard& operator=(const CLensFlareBillBoard&) = delete;

    // Gives the billboard its own clone of "LensFlaresBillboard" showing the texture.
    void SetTexture(const std::string& textureName);
    // (Re)builds the quad for the current half size; the entity keeps its visibility.
    void CreateMesh();
    // The material's "alpha", or the texture's alpha scaled by it without a fragment program.
    void SetAlpha(float alpha);
    // "m4Rotation" (the turn and the process-wide flare scale) and "position" (the screen point).
    void UpdateShaderConstants();

    Ogre::Entity* GetEntity() const { return m_Entity; }
    const Ogre::MaterialPtr& GetMaterial() const { return m_Material; }

    // The viewport height over the height at which flares have their tuned
    // size, shared by every flare.
    static float FlareScale;

    float rotation = 0.0f;
    float halfSize = 256.0f;
    float screenX = 0.0f;
    float screenY = 0.0f;

private:
    void DestroyEntity();
    Ogre::Pass* MaterialPass() const;

    Ogre::SceneManager* m_SceneManager;
    Ogre::Entity* m_Entity = nullptr;
    Ogre::MeshPtr m_Mesh;
    Ogre::MaterialPtr m_Material;
};
}
