#include "LoadingScreenRect.h"

#include <MaterialCloning.h>
#include <util.h>

#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

namespace
{
const char* const kRectGroup = "Startup";
}

LoadingScreenRect::LoadingScreenRect(const std::string& name, float cx, float cy, float w, float h)
    : Ogre::SimpleRenderable(name)
{
    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();

    mRenderOp.vertexData = new Ogre::VertexData();
    mRenderOp.vertexData->vertexCount = 4;
    Ogre::VertexDeclaration* declaration = mRenderOp.vertexData->vertexDeclaration;
    declaration->addElement(0, 0, Ogre::VET_FLOAT2, Ogre::VES_POSITION);
    declaration->addElement(0, 8, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
    Ogre::HardwareVertexBufferSharedPtr vertices =
        buffers.createVertexBuffer(16, 4, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    const float vertexData[16] = {cx - w, cy - h, 0.0f, 1.0f, cx - w, cy + h, 0.0f, 0.0f,
                                  cx + w, cy + h, 1.0f, 0.0f, cx + w, cy - h, 1.0f, 1.0f};
    vertices->writeData(0, sizeof(vertexData), vertexData, true);
    mRenderOp.vertexData->vertexBufferBinding->setBinding(0, vertices);

    mRenderOp.indexData = new Ogre::IndexData();
    mRenderOp.indexData->indexCount = 6;
    mRenderOp.indexData->indexBuffer =
        buffers.createIndexBuffer(Ogre::HardwareIndexBuffer::IT_16BIT, 6, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    const uint16_t indexData[6] = {0, 1, 2, 0, 2, 3};
    mRenderOp.indexData->indexBuffer->writeData(0, sizeof(indexData), indexData, true);

    mRenderOp.operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    mRenderOp.useIndexes = true;

    setUseIdentityProjection(true);
    setUseIdentityView(true);
    setBoundingBox(Ogre::AxisAlignedBox(Ogre::AxisAlignedBox::EXTENT_INFINITE));
    setVisibilityFlags(0xFFFFFFFF);
}

LoadingScreenRect::~LoadingScreenRect()
{
    if (Ogre::SceneNode* node = getParentSceneNode())
        node->detachObject(this);
    delete mRenderOp.vertexData;
    mRenderOp.vertexData = nullptr;
    delete mRenderOp.indexData;
    mRenderOp.indexData = nullptr;
    if (m_ClonedMaterial)
        Ogre::MaterialManager::getSingleton().remove(m_ClonedMaterial);
}

void LoadingScreenRect::SetTexture(const Ogre::TexturePtr& texture)
{
    const std::string name = FormatString("LSR%i", NextUniqueNameNumber());
    if (!CloneMaterial("LSRect", name, kRectGroup))
        return;
    m_ClonedMaterial = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
    if (!m_ClonedMaterial)
        return;
    setMaterial(m_ClonedMaterial);
    m_ClonedMaterial->getTechnique(0)->getPass(0)->getTextureUnitState(0)->setTexture(texture);
}

void LoadingScreenRect::SetContentScale(float scale)
{
    if (!mMaterial || mMaterial->getNumTechniques() == 0 || mMaterial->getTechnique(0)->getNumPasses() == 0)
        return;
    Ogre::Pass* pass = mMaterial->getTechnique(0)->getPass(0);
    if (!pass->hasVertexProgram())
        return;
    Ogre::GpuProgramParametersSharedPtr params = pass->getVertexProgramParameters();
    if (params->_findNamedConstantDefinition("contentScale"))
        params->setNamedConstant("contentScale", scale);
}
