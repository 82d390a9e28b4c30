#pragma once

#include <CTuningControlListener.h>

#include <OgreMaterial.h>
#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <array>

namespace Marivelle3D
{
// The ocean surface seen from below: the water entity gets its own clone of
// "MarivelleWater", bump-mapped ("BumpedWater") when allowed, otherwise its
// fallback technique; its texture coordinates become a planar projection of
// the mesh's x and y; every frame the scrolling bump offsets, the eye and the
// fog go into the shader constants. Values come from the scene's tuning
// values (fog, bump tiling and scroll speeds in texture units per second,
// levels, ambient). Set up while the scene is built, updated by the scene's
// frame, one thread at a time.
class CWater : public CTuningControlListener
{
public:
    CWater() = default;
    ~CWater() override = default;

    // Prepares the entity's first sub-entity (an entity of several is logged).
    // A constant the shaders lack raises the engine's exception.
    void InitWater(Ogre::Entity* water, TuningControl* tuning, bool allowBumped);
    // Links the fog, bump and ambient values; after InitWater.
    void AddToTuningControl();
    // Reads every fog, bump and ambient value once (missing ones are created
    // with 0); the colours' alpha is 1. The next Update uses them.
    void ReadParameters();
    // Advances the water's time and writes the frame's constants.
    void Update(const Ogre::Vector3& eyePosition, float dt);

    bool IsBumped() const { return m_Bumped; }
    const Ogre::Vector4& GetFogColour() const { return m_FogColor; }
    const Ogre::Vector4& GetAmbient() const { return m_Ambient; }
    float GetTime() const { return m_Time; }

    // Where a constant lives in its parameter buffer, found once.
    struct Constant
    {
        const char* name;
        size_t index = 0;
    };

private:
    void SetPlanarTextureCoordinates();

    Ogre::Entity* m_Water = nullptr;
    // The clone that the first sub-entity wears.
    Ogre::MaterialPtr m_Material;
    Ogre::Vector4 m_BumpTile = Ogre::Vector4::ZERO;
    float m_FogDensity = 0.0f;
    Ogre::Vector4 m_BumpDispl1 = Ogre::Vector4::ZERO;
    Ogre::Vector4 m_BumpDispl2 = Ogre::Vector4::ZERO;
    Ogre::Vector4 m_BumpDispl3 = Ogre::Vector4::ZERO;
    Ogre::Vector4 m_FogColor{0.0f, 0.0f, 0.0f, 1.0f};
    Ogre::Vector4 m_Ambient{0.0f, 0.0f, 0.0f, 1.0f};
    float m_BumpLevel = 0.0f;
    float m_SpecularLevel = 0.0f;
    float m_RefractionFactor = 0.0f;
    bool m_Bumped = false;
    // bumpTile, bumpDispl1..3, eyePosition, fogDensity2.
    std::array<Constant, 6> m_VertexConstants{{{"bumpTile"},
                                               {"bumpDispl1"},
                                               {"bumpDispl2"},
                                               {"bumpDispl3"},
                                               {"eyePosition"},
                                               {"fogDensity2"}}};
    // fogColor, custom_ambient, bumpLevel, specularLevel, refractionFactor.
    std::array<Constant, 5> m_FragmentConstants{
        {{"fogColor"}, {"custom_ambient"}, {"bumpLevel"}, {"specularLevel"}, {"refractionFactor"}}};
    float m_Time = 0.0f;
};
}
