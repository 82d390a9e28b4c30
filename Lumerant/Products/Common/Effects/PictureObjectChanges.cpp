#include "Common/Effects/PictureObjectChanges.h"

#include <OgreEntity.h>

void PictureObjectChanges::Begin(const std::vector<Ogre::Entity*>& objects)
{
    m_ChangedBounds.clear();
    m_Next = 0;
    m_Everything = m_Objects.size() != objects.size();
    for (size_t i = 0; !m_Everything && i < objects.size(); ++i)
        m_Everything = m_Objects[i].entity != objects[i];
    if (!m_Everything)
        return;
    m_Objects.resize(objects.size());
    for (size_t i = 0; i < objects.size(); ++i)
    {
        m_Objects[i].entity = objects[i];
        m_Objects[i].inputs.Forget();
        m_Objects[i].drawn = false;
    }
}

void PictureObjectChanges::Add(Ogre::Entity& entity, bool drawn)
{
    Object& object = m_Objects.at(m_Next++);
    object.inputs.Begin();
    object.inputs.AddGlowObject(entity, drawn);
    if (!object.inputs.Changed())
        return;
    if (object.drawn)
        m_ChangedBounds.push_back(object.bounds);
    object.drawn = drawn;
    if (drawn)
    {
        object.bounds = entity.getWorldBoundingBox(true);
        m_ChangedBounds.push_back(object.bounds);
    }
}
