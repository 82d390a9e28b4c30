#include "SceneDump.h"

#include <OgreCamera.h>
#include <OgreColourValue.h>
#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <cmath>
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
        if (!definition.isFloat() || name.find("[0]") != std::string::npos)
            continue;
        const float* values = parameters->getFloatPointer(definition.physicalIndex);
        json list = json::array();
        for (size_t i = 0; i < definition.elementSize * definition.arraySize; ++i)
            list.push_back(Round(values[i]));
        constants[name] = list;
    }
    return constants;
}

json Pass(Ogre::Pass* pass)
{
    json result;
    result["blend"] = {static_cast<int>(pass->getSourceBlendFactor()), static_cast<int>(pass->getDestBlendFactor())};
    result["depthCheck"] = pass->getDepthCheckEnabled();
    result["depthWrite"] = pass->getDepthWriteEnabled();
    result["lighting"] = pass->getLightingEnabled();
    result["cull"] = static_cast<int>(pass->getCullingMode());
    result["fog"] = {{"override", pass->getFogOverride()},
                     {"mode", static_cast<int>(pass->getFogMode())},
                     {"colour", Colour(pass->getFogColour())},
                     {"density", Round(pass->getFogDensity())},
                     {"start", Round(pass->getFogStart())},
                     {"end", Round(pass->getFogEnd())}};
    json units = json::array();
    for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
    {
        const Ogre::Sampler::UVWAddressingMode addressing = unit->getTextureAddressingMode();
        units.push_back({{"name", unit->getName()},
                         {"texture", unit->getTextureName()},
                         {"addressing", {addressing.u, addressing.v, addressing.w}},
                         {"mipmapBias", Round(unit->getTextureMipmapBias())}});
    }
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
}

nlohmann::json DumpScene(Ogre::SceneManager* sceneManager)
{
    json dump;
    if (!sceneManager)
        return dump;
    sceneManager->getRootSceneNode()->_update(true, false);
    dump["nodes"] = Node(sceneManager->getRootSceneNode());

    std::set<std::string> materialNames;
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
                          {"renderQueue", static_cast<int>(entity->getRenderQueueGroup())},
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
