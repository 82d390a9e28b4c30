#include "GaussianBlur.h"

#include "EngineLookups.h"
#include "SetNamedConstantIfExists.h"
#include "TextureTransform.h"

#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreTexture.h>
#include <OgreVector.h>

GaussianBlur::GaussianBlur(Ogre::SceneManager* sceneManager, const Ogre::TexturePtr& source)
    : m_Vertical(new TextureTransform(sceneManager))
    , m_Horizontal(new TextureTransform(sceneManager))
{
    GaussianBlurBase::UpdateKernel();
    m_Horizontal->Create("GaussianBlurH", source->getWidth(), source->getHeight());
    m_Horizontal->SetSource(source);
    m_Vertical->Create("GaussianBlurV", source->getWidth(), source->getHeight());
    m_Vertical->SetSource(m_Horizontal->GetOutput());
    UpdateParameters(*m_Vertical);
    UpdateParameters(*m_Horizontal);
}

GaussianBlur::~GaussianBlur()
{
    m_Horizontal.reset();
    m_Vertical.reset();
}

void GaussianBlur::UpdateKernel()
{
    GaussianBlurBase::UpdateKernel();
    UpdateParameters(*m_Vertical);
    UpdateParameters(*m_Horizontal);
}

void GaussianBlur::UpdateParameters(TextureTransform& pass)
{
    if (!pass.GetMaterial())
        return;
    const Ogre::GpuProgramParametersSharedPtr parameters = FirstPass(*pass.GetMaterial())->getFragmentProgramParameters();
    SetNamedConstantArrayIfExists(parameters, "kernel", kernel.data());
    const Ogre::TexturePtr& output = m_Horizontal->GetOutput();
    const float width = output ? float(output->getWidth()) : 1.0f;
    const float height = output ? float(output->getHeight()) : 1.0f;
    SetNamedConstantIfExists(parameters, "params", Ogre::Vector4(float(samples), 0.0f, 1.0f / width, 1.0f / height));
}
