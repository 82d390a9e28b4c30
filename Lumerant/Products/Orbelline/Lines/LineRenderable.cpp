#include "Orbelline/Lines/LineRenderable.h"

#include <EngineLog.h>
#include <MaterialCloning.h>
#include <util.h>

#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderQueue.h>
#include <OgreTechnique.h>

namespace Orbelline3D
{
namespace
{
constexpr Ogre::ushort kDefaultPriority = 100;

Ogre::Pass* LineRenderableFirstPass(const Ogre::MaterialPtr& material)
{
    return material->getTechniques().at(0)->getPasses().at(0);
}
}

CLineRenderable::CLineRenderable(const std::string& namePrefix)
    : Ogre::SimpleRenderable(MakeUniqueName(namePrefix))
{
    mBox.setInfinite();
}

CLineRenderable::~CLineRenderable()
{
    delete mRenderOp.vertexData;
    delete mRenderOp.indexData;
}

void CLineRenderable::_updateRenderQueue(Ogre::RenderQueue* queue)
{
    queue->addRenderable(this, mRenderQueueID, mRenderQueuePrioritySet ? mRenderQueuePriority : kDefaultPriority);
}

void CLineRenderable::ChangeMaterial(const std::string& materialName)
{
    const Ogre::MaterialPtr next = Ogre::MaterialManager::getSingleton().getByName(materialName);
    if (!next)
    {
        // Owners pass only materials they know; a missing one keeps the line as it is.
        LogEngineMessage(FormatString("%s: Material %s not found.", __PRETTY_FUNCTION__, materialName.c_str()));
        return;
    }
    const Ogre::MaterialPtr previous = mMaterial;
    setMaterial(next);
    if (!previous)
        return;
    Ogre::Pass* from = LineRenderableFirstPass(previous);
    Ogre::Pass* to = LineRenderableFirstPass(mMaterial);
    if (from->hasVertexProgram() && to->hasVertexProgram())
        CopyProgramParameters(from->getVertexProgramParameters(), to->getVertexProgramParameters());
    if (from->hasFragmentProgram() && to->hasFragmentProgram())
        CopyProgramParameters(from->getFragmentProgramParameters(), to->getFragmentProgramParameters());
}

void CLineRenderable::ApplyLineWidth()
{
    Ogre::Pass* pass = LineRenderableFirstPass(mMaterial);
    if (!pass->hasVertexProgram())
        return;
    const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
    if (parameters->_findNamedConstantDefinition("line_width"))
        parameters->setNamedConstant("line_width", m_fLineWidth * m_fWidthScale);
}
}
