#include "Lotavane/Fish/CFishWaveEmitter.h"

#include "Lotavane/Fish/CFishObjectControl.h"
#include "Lotavane/Fish/CFishPathPlanner.h"

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <cstdio>

namespace Lotavane3D
{
CFishWaveEmitter::CFishWaveEmitter(Ogre::SceneManager* sceneManager, unsigned int fishIndex,
                                   TFishWaveSource* sources, CFishPathPlanner& planner,
                                   CKoiFish::CFishObjectControl& object)
    : m_Planner(planner)
    , m_Object(object)
{
    const char* dummies[3] = {"Fish%02i_facedummy01", "Fish%02i_Dummy01", "Fish%02i_plavdummy01"};
    for (int type = 0; type < 3; ++type)
    {
        char name[64];
        std::snprintf(name, sizeof(name), dummies[type], fishIndex);
        m_Dummies[type] = sceneManager->getSceneNode(name);
        m_Sources[sources[type].type] = &sources[type];
    }
}

void CFishWaveEmitter::Update()
{
    if (!m_Planner.IsReady())
    {
        for (auto& [type, source] : m_Sources)
            source->active = false;
        return;
    }
    for (auto& [type, source] : m_Sources)
    {
        source->position = m_Dummies[type]->_getDerivedPosition();
        if (source->position.z <= -40.0f)
        {
            source->active = false;
            continue;
        }
        source->justActivated = !source->active;
        source->active = true;
        source->height = source->position.z + 40.0f;
    }
    TFishWaveSource* body = m_Sources[1];
    body->active = m_Object.TouchPulse();
    body->justActivated = m_Object.TouchPulse();
}
}
