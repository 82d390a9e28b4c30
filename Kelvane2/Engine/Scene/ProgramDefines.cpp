#include "ProgramDefines.h"

#include <util.h>

#include <OgreGpuProgramManager.h>
#include <OgreHighLevelGpuProgramManager.h>
#include <OgreMaterial.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreUnifiedHighLevelGpuProgram.h>

#include <regex>
#include <sstream>

namespace
{
const char* const kDefinesParameter = "preprocessor_defines";

bool IsSkippedParameter(const std::string& name, const std::string& value)
{
    return name == "output_operation_type" || name == "uses_adjacency_information" ||
           (name == "target" && value.empty());
}

void ReplaceProgram(Ogre::Pass* pass, const Ogre::GpuProgramPtr& program, const std::string& defines,
                    const std::string& removePattern, const std::string& suffix)
{
    Ogre::GpuProgramPtr copy = CloneProgramWithDefines(program, defines, removePattern, suffix);
    if (copy)
        SetPassProgram(pass, copy);
}
}

std::string RewriteDefines(const std::string& current, const std::string& defines, const std::string& removePattern)
{
    const std::regex remove = MakeTextRegex(removePattern);
    std::string result;
    std::istringstream items(current);
    std::string item;
    while (std::getline(items, item, ','))
    {
        if (!std::regex_match(item, remove))
            result += item + ",";
    }
    if (!defines.empty())
        result += defines;
    else if (!result.empty())
        result.pop_back();
    return result;
}

void SetPassProgram(Ogre::Pass* pass, const Ogre::GpuProgramPtr& program)
{
    pass->setGpuProgram(program->getType(), program, true);
}

Ogre::GpuProgramPtr CloneProgramWithDefines(Ogre::GpuProgramPtr program, const std::string& defines,
                                            const std::string& removePattern, const std::string& suffix)
{
    if (!program)
        return program;
    const std::string name = program->getName() + suffix;
    if (auto* unified = dynamic_cast<Ogre::UnifiedHighLevelGpuProgram*>(program.get()))
        program = unified->_getDelegate();
    if (!program)
        return program;

    Ogre::GpuProgramManager& programs = Ogre::GpuProgramManager::getSingleton();
    if (Ogre::GpuProgramPtr existing = programs.getByName(name, Ogre::RGN_AUTODETECT))
        return existing;

    Ogre::HighLevelGpuProgramPtr copy = Ogre::HighLevelGpuProgramManager::getSingleton().createProgram(
        name, program->getGroup(), program->getLanguage(), program->getType());
    copy->setSourceFile(program->getSourceFile());
    for (const Ogre::ParameterDef& parameter : program->getParameters())
    {
        const std::string value = program->getParameter(parameter.name);
        if (!IsSkippedParameter(parameter.name, value))
            copy->setParameter(parameter.name, value);
    }
    copy->setParameter(kDefinesParameter,
                       RewriteDefines(copy->getParameter(kDefinesParameter), defines, removePattern));
    if (program->hasDefaultParameters())
    {
        const Ogre::GpuProgramParametersSharedPtr& source = program->getDefaultParameters();
        const Ogre::GpuProgramParametersSharedPtr& target = copy->getDefaultParameters();
        // A define may add or drop uniforms, so the copy's constants need not
        // lie where the source's do: the values go across by name.
        if (source->hasNamedParameters() && target->hasNamedParameters())
            target->copyMatchingNamedConstantsFrom(*source);
        else
            target->copyConstantsFrom(*source);
    }
    return copy;
}

void AddMaterialProgramDefines(Ogre::MaterialPtr material, const std::string& defines,
                               const std::string& removePattern, std::string suffix)
{
    if (suffix.empty())
        suffix = MakeUniqueName("_");
    for (Ogre::Technique* technique : material->getTechniques())
    {
        for (Ogre::Pass* pass : technique->getPasses())
        {
            if (pass->hasVertexProgram())
                ReplaceProgram(pass, pass->getVertexProgram(), defines, removePattern, suffix);
            if (pass->hasFragmentProgram())
                ReplaceProgram(pass, pass->getFragmentProgram(), defines, removePattern, suffix);
        }
    }
}

void AddProgramDefinesToMaterials(const std::string& namePattern, const std::string& defines,
                                  const std::string& removePattern, std::string suffix)
{
    const std::regex pattern = MakeTextRegex(namePattern);
    std::vector<Ogre::MaterialPtr> matched;
    // Handles grow with creation, so the handle order is the creation order.
    auto resources = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (resources.hasMoreElements())
    {
        Ogre::ResourcePtr resource = resources.getNext();
        if (std::regex_match(resource->getName(), pattern))
            matched.push_back(Ogre::static_pointer_cast<Ogre::Material>(resource));
    }
    for (const Ogre::MaterialPtr& material : matched)
        AddMaterialProgramDefines(material, defines, removePattern, suffix);
}
