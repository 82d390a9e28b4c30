#include "SceneDump.h"

#include <OgreCamera.h>
#include <OgreColourValue.h>
#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderQueue.h>
#include <OgreRenderQueueSortingGrouping.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <cmath>
#include <map>
#include <set>

namespace
{
using nlohmann::json;

double Round(double value)
{
    const double rounded = std::round(value * 10000.0) / 10000.0;
    return rounded == 0.0 ? 0.0 : rounded;
}

json Floats(std::initializer_list<float> values)
{
    json list = json::array();
    for (float value : values)
        list.push_back(Round(value));
    return list;
}

json Vector(const Ogre::Vector3& v)
{
    return Floats({v.x, v.y, v.z});
}

json Colour(const Ogre::ColourValue& c)
{
    return Floats({c.r, c.g, c.b, c.a});
}

json Node(Ogre::SceneNode* node)
{
    json result;
    result["name"] = node->getName();
    result["position"] = Vector(node->_getDerivedPosition());
    const Ogre::Quaternion q = node->_getDerivedOrientation();
    result["orientation"] = Floats({q.w, q.x, q.y, q.z});
    result["scale"] = Vector(node->_getDerivedScale());
    json attached = json::array();
    for (Ogre::MovableObject* object : node->getAttachedObjects())
        attached.push_back(object->getMovableType() + ":" + object->getName());
    result["attached"] = attached;
    json children = json::array();
    for (Ogre::Node* child : node->getChildren())
        children.push_back(Node(static_cast<Ogre::SceneNode*>(child)));
    result["children"] = children;
    return result;
}

json ProgramConstants(const Ogre::GpuProgramParametersSharedPtr& parameters)
{
    json constants = json::object();
    if (!parameters || !parameters->hasNamedParameters())
        return constants;
    for (const auto& [name, definition] : parameters->getConstantDefinitions().map)
    {
        if (name.find("[0]") != std::string::npos)
            continue;
        const size_t count = definition.elementSize * definition.arraySize;
        json list = json::array();
        if (definition.isFloat())
        {
            const float* values = parameters->getFloatPointer(definition.physicalIndex);
            for (size_t i = 0; i < count; ++i)
                list.push_back(Round(values[i]));
        }
        else if (definition.isInt())
        {
            const int* values = parameters->getIntPointer(definition.physicalIndex);
            for (size_t i = 0; i < count; ++i)
                list.push_back(values[i]);
        }
        else
        {
            continue;
        }
        constants[name] = list;
    }
    return constants;
}

json BlendMode(const Ogre::LayerBlendModeEx& mode)
{
    return {static_cast<int>(mode.operation), static_cast<int>(mode.source1), static_cast<int>(mode.source2)};
}

json TextureUnit(Ogre::TextureUnitState* unit)
{
    const Ogre::Sampler::UVWAddressingMode addressing = unit->getTextureAddressingMode();
    json effects = json::array();
    for (const auto& [type, effect] : unit->getEffects())
        effects.push_back({static_cast<int>(type), Round(effect.arg1), Round(effect.arg2)});
    return {{"name", unit->getName()},
            {"texture", unit->getTextureName()},
            {"addressing", {addressing.u, addressing.v, addressing.w}},
            {"mipmapBias", Round(unit->getTextureMipmapBias())},
            {"colourOperation", BlendMode(unit->getColourBlendMode())},
            {"alphaOperation", BlendMode(unit->getAlphaBlendMode())},
            {"scroll", Floats({unit->getTextureUScroll(), unit->getTextureVScroll()})},
            {"scale", Floats({unit->getTextureUScale(), unit->getTextureVScale()})},
            {"rotate", Round(unit->getTextureRotate().valueRadians())},
            {"effects", effects},
            {"frames", unit->getNumFrames()},
            {"duration", Round(unit->getAnimationDuration())}};
}

json Pass(Ogre::Pass* pass)
{
    json result;
    result["blend"] = {static_cast<int>(pass->getSourceBlendFactor()), static_cast<int>(pass->getDestBlendFactor())};
    result["blendOperation"] = {static_cast<int>(pass->getSceneBlendingOperation()),
                                static_cast<int>(pass->getSceneBlendingOperationAlpha())};
    result["colourWrite"] = pass->getColourWriteEnabled();
    result["depthCheck"] = pass->getDepthCheckEnabled();
    result["depthWrite"] = pass->getDepthWriteEnabled();
    result["depthFunction"] = static_cast<int>(pass->getDepthFunction());
    result["alphaRejection"] = {static_cast<int>(pass->getAlphaRejectFunction()), pass->getAlphaRejectValue()};
    result["transparentSorting"] = {{"enabled", pass->getTransparentSortingEnabled()},
                                    {"forced", pass->getTransparentSortingForced()}};
    result["lighting"] = pass->getLightingEnabled();
    result["ambient"] = Colour(pass->getAmbient());
    result["diffuse"] = Colour(pass->getDiffuse());
    result["specular"] = Colour(pass->getSpecular());
    result["emissive"] = Colour(pass->getSelfIllumination());
    result["shininess"] = Round(pass->getShininess());
    result["cull"] = static_cast<int>(pass->getCullingMode());
    result["fog"] = {{"override", pass->getFogOverride()},
                     {"mode", static_cast<int>(pass->getFogMode())},
                     {"colour", Colour(pass->getFogColour())},
                     {"density", Round(pass->getFogDensity())},
                     {"start", Round(pass->getFogStart())},
                     {"end", Round(pass->getFogEnd())}};
    json units = json::array();
    for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
        units.push_back(TextureUnit(unit));
    result["textureUnits"] = units;
    if (pass->hasVertexProgram())
        result["vertexProgram"] = {{"name", pass->getVertexProgramName()},
                                   {"constants", ProgramConstants(pass->getVertexProgramParameters())}};
    if (pass->hasFragmentProgram())
        result["fragmentProgram"] = {{"name", pass->getFragmentProgramName()},
                                     {"constants", ProgramConstants(pass->getFragmentProgramParameters())}};
    return result;
}

json Material(const Ogre::MaterialPtr& material)
{
    json techniques = json::array();
    for (Ogre::Technique* technique : material->getTechniques())
    {
        json passes = json::array();
        for (Ogre::Pass* pass : technique->getPasses())
            passes.push_back(Pass(pass));
        techniques.push_back({{"name", technique->getName()}, {"passes", passes}});
    }
    return techniques;
}

// OGRE keeps an object's render-queue priority to itself and hands it only
// to the render queue: each entity queues its sub-entities as the scene
// manager's search for visible objects has it do (without the camera's
// culling), and the queue tells each entity's group and priority.
class QueuedPriorities : public Ogre::QueuedRenderableVisitor
{
public:
    explicit QueuedPriorities(Ogre::SceneManager* sceneManager)
    {
        Ogre::RenderQueue queue;
        for (const auto& [name, object] : sceneManager->getMovableObjects("Entity"))
        {
            if (object->isInScene())
                object->_updateRenderQueue(&queue);
        }
        for (const std::unique_ptr<Ogre::RenderQueueGroup>& queueGroup : queue._getQueueGroups())
        {
            if (!queueGroup)
                continue;
            Ogre::RenderQueueGroup::PriorityMapIterator groups = queueGroup->getIterator();
            while (groups.hasMoreElements())
            {
                m_Priority = groups.peekNextKey();
                const Ogre::RenderPriorityGroup* priorityGroup = groups.getNext();
                for (const Ogre::QueuedRenderableCollection* collection :
                     {&priorityGroup->getSolidsBasic(), &priorityGroup->getSolidsDiffuseSpecular(),
                      &priorityGroup->getSolidsDecal(), &priorityGroup->getSolidsNoShadowReceive(),
                      &priorityGroup->getTransparentsUnsorted(), &priorityGroup->getTransparents()})
                    collection->acceptVisitor(this, Ogre::QueuedRenderableCollection::OM_PASS_GROUP);
            }
        }
    }

    // The entity's priority; -1 when it queued nothing (hidden, or no sub-entity shown).
    int Of(const Ogre::Entity* entity) const
    {
        const auto found = m_Priorities.find(entity);
        return found == m_Priorities.end() ? -1 : found->second;
    }

    void visit(Ogre::RenderablePass* renderablePass) override { Note(renderablePass->renderable); }
    void visit(const Ogre::Pass*, Ogre::RenderableList& renderables) override
    {
        for (Ogre::Renderable* renderable : renderables)
            Note(renderable);
    }

private:
    void Note(Ogre::Renderable* renderable)
    {
        if (const auto* sub = dynamic_cast<const Ogre::SubEntity*>(renderable))
            m_Priorities[sub->getParent()] = m_Priority;
    }

    int m_Priority = 0;
    std::map<const Ogre::Entity*, int> m_Priorities;
};
}

nlohmann::json DumpScene(Ogre::SceneManager* sceneManager)
{
    json dump;
    if (!sceneManager)
        return dump;
    sceneManager->getRootSceneNode()->_update(true, false);
    dump["nodes"] = Node(sceneManager->getRootSceneNode());

    std::set<std::string> materialNames;
    const QueuedPriorities priorities(sceneManager);
    json entities = json::object();
    for (const auto& [name, object] : sceneManager->getMovableObjects("Entity"))
    {
        auto* entity = static_cast<Ogre::Entity*>(object);
        json materials = json::array();
        for (Ogre::SubEntity* sub : entity->getSubEntities())
        {
            materials.push_back(sub->getMaterialName());
            materialNames.insert(sub->getMaterialName());
        }
        entities[name] = {{"visible", entity->getVisible()},
                          {"visibilityFlags", entity->getVisibilityFlags()},
                          {"lightMask", entity->getLightMask()},
                          {"renderQueue", static_cast<int>(entity->getRenderQueueGroup())},
                          {"renderQueuePriority", priorities.Of(entity)},
                          {"materials", materials}};
    }
    dump["entities"] = entities;

    json materials = json::object();
    for (const std::string& name : materialNames)
    {
        if (Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT))
            materials[name] = Material(material);
    }
    dump["materials"] = materials;

    json lights = json::object();
    for (const auto& [name, object] : sceneManager->getMovableObjects("Light"))
    {
        auto* light = static_cast<Ogre::Light*>(object);
        lights[name] = {{"type", static_cast<int>(light->getType())},
                        {"position", Vector(light->getDerivedPosition())},
                        {"diffuse", Colour(light->getDiffuseColour())},
                        {"specular", Colour(light->getSpecularColour())},
                        {"lightMask", light->getLightMask()},
                        {"attenuation", Floats({light->getAttenuationRange(), light->getAttenuationConstant(),
                                                light->getAttenuationLinear(), light->getAttenuationQuadric()})}};
    }
    dump["lights"] = lights;

    json cameras = json::object();
    for (const auto& [name, camera] : sceneManager->getCameras())
    {
        cameras[name] = {{"position", Vector(camera->getDerivedPosition())},
                         {"direction", Vector(camera->getDerivedDirection())},
                         {"fovy", Round(camera->getFOVy().valueRadians())},
                         {"near", Round(camera->getNearClipDistance())},
                         {"far", Round(camera->getFarClipDistance())},
                         {"orthographic", camera->getProjectionType() == Ogre::PT_ORTHOGRAPHIC}};
    }
    dump["cameras"] = cameras;

    dump["fog"] = {{"mode", static_cast<int>(sceneManager->getFogMode())},
                   {"colour", Colour(sceneManager->getFogColour())},
                   {"density", Round(sceneManager->getFogDensity())},
                   {"start", Round(sceneManager->getFogStart())},
                   {"end", Round(sceneManager->getFogEnd())}};
    dump["ambient"] = Colour(sceneManager->getAmbientLight());
    return dump;
}
