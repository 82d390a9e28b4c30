#pragma once

#include <OgreColourValue.h>
#include <OgrePlane.h>
#include <OgrePrerequisites.h>

#include <memory>
#include <string>
#include <vector>

// Darkens objects while they stand inside invisible volumes of the scene
// (convex meshes whose face normals point inward, i.e. closed boxes seen from
// outside, e.g. "Shadow_Box01" under a bridge): an
// object inside fades its ambient and emissive light toward the volume's
// factor and loses its diffuse and specular light over its group's fade time,
// and fades back after leaving. Each shadowed entity gets materials of its
// own, whose pass colours carry the faded light; programs that declare
// "diffuseFactor" and "ambientFactor" get the factors as well. The scene adds
// volumes and objects after loading its files, links each group's factor and
// fade time to its tuning parameters and calls Update once per frame on the
// render thread. Owns its volume and object records, not the entities.
class CShadowVolumes
{
public:
    struct Volume
    {
        // True when the point lies on the inner side of every face (always
        // for a volume without faces).
        bool Contains(const Ogre::Vector3& point) const;

        // World space; inside is where the distance is not negative.
        std::vector<Ogre::Plane> planes;
        // The ambient level inside, 0 to 1.
        float factor = 1.0f;
        Ogre::Entity* entity = nullptr;
    };

    struct ShadowedObject
    {
        // Of the first sub-entity's material, taken once.
        Ogre::ColourValue ambient = Ogre::ColourValue::White;
        Ogre::ColourValue diffuse = Ogre::ColourValue::White;
        Ogre::ColourValue specular = Ogre::ColourValue::White;
        Ogre::ColourValue emissive = Ogre::ColourValue::Black;
        Ogre::Entity* entity = nullptr;
        // Whose world position is tested.
        Ogre::SceneNode* positionNode = nullptr;
        // Seconds; the group's once the object was inside one of its volumes.
        float fadeTime = 1.0f;
        // Scales ambient and emissive.
        float ambientFactor = 1.0f;
        // Scales diffuse and specular.
        float diffuseFactor = 1.0f;
    };

    explicit CShadowVolumes(Ogre::SceneManager* sceneManager);
    ~CShadowVolumes();
    CShadowVolumes(const CShadowVolumes&) = delete;
    CShadowVolumes& operator=(const CShadowVolumes&) = delete;

    // Hides the named entity and adds it as a volume of the group; false (and
    // logged) when there is no such entity.
    bool AddShadowVolume(size_t group, const std::string& entityName);
    // Gives the entity materials of its own and registers it; a missing entity
    // or position node is logged and nothing is added.
    void AddShadowedObject(const std::string& entityName, const std::string& positionNodeName);
    // The first record of that entity, or null.
    ShadowedObject* FindShadowedObject(const std::string& entityName);
    // An entity about to be destroyed: its records and the volumes it made go
    // (pointers to its records are then stale).
    void RemoveEntity(const Ogre::Entity* entity);
    // The ambient level inside every volume of the group.
    void SetVolumeFactor(size_t group, float factor);
    // Seconds a full fade takes in the group (1 until set).
    void SetFadeTime(size_t group, float seconds);
    float GetFadeTime(size_t group) const { return FadeTimeOf(group); }
    // One frame of the engine clock.
    void Update();

    const std::vector<std::vector<Volume>>& GetGroups() const { return m_Groups; }
    const std::vector<std::unique_ptr<ShadowedObject>>& GetShadowedObjects() const { return m_Objects; }

private:
    void Fade(ShadowedObject& object, bool inside, float target, float dt) const;
    static void ApplyFactors(const ShadowedObject& object);
    float FadeTimeOf(size_t group) const;

    Ogre::SceneManager* m_SceneManager;
    std::vector<std::vector<Volume>> m_Groups;
    std::vector<float> m_FadeTimes;
    std::vector<std::unique_ptr<ShadowedObject>> m_Objects;
};
