#include "TheFobrique/Caustic/TheFobriqueCaustic.h"

#include "Common/Effects/BrightnessRamp.h"

#include <EngineLog.h>
#include <GlowVisibilityMask.h>
#include <MeshUtil.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>

namespace TheFobrique3D
{
namespace
{

Ogre::Pass* FirstPass(const Ogre::MaterialPtr& material)
{
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return nullptr;
    return material->getTechnique(0)->getPass(0);
}
}

TheFobriqueCaustic::TheFobriqueCaustic() : m_VisibilityBit(TakeGlowVisibilityFlag()) {}

TheFobriqueCaustic::~TheFobriqueCaustic()
{
    ReleaseGlowVisibilityFlags(m_VisibilityBit);
}

void TheFobriqueCaustic::Init(Ogre::Camera* projectionCamera, TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    tuning->SetParameter(prefix + ".NormalScale", 4.0f);
    tuning->SetParameter(prefix + ".Refraction", 0.3f);
    tuning->SetParameter(prefix + ".BottomHeight", 400.0f);
    tuning->SetParameter(prefix + ".MipMapLodBias", 1.0f);
    const auto width = static_cast<unsigned>(GetParameter(prefix + ".TextureWidth", 0.0f));
    const auto height = static_cast<unsigned>(GetParameter(prefix + ".TextureHeight", 0.0f));
    m_Camera = projectionCamera;
    if (width == 0 || height == 0)
    {
        // The engine cannot make an empty render texture.
        LogEngineMessage(FormatString("Caustic texture of %u x %u pixels: no caustics.", width, height));
        return;
    }
    m_CausticTexture = CreateRenderTexture(width, height, projectionCamera, Ogre::PF_R8G8B8A8, "Caustic", true, true);
    if (!m_CausticTexture)
        return;
    Ogre::RenderTarget* target = m_CausticTexture->getBuffer()->getRenderTarget();
    // Drawn by Render, ahead of the targets that read it: the engine's own
    // order of render targets follows no plan of the scene's.
    target->setAutoUpdated(false);
    m_TextureFlipped = target->requiresTextureFlipping();
    Ogre::Viewport* viewport = target->getViewport(0);
    viewport->setVisibilityMask(m_VisibilityBit);
    viewport->setMaterialScheme("CausticSource");
    viewport->setBackgroundColour(Ogre::ColourValue(0, 0, 1, 1));
    AddParameterLink(prefix + ".BrightStart", prefix + ".BrightStep",
                     [this](float start, float step) { CreateBrightTexture(start, step); });
    if (!m_BrightTexture)
        return;
    AddParameterLink(prefix + ".BrightBase", [viewport](float base) {
        viewport->setBackgroundColour(Ogre::ColourValue(base, base, base, 1.0f));
    });
    AddParameterLink(prefix + ".ProjectionWidth", prefix + ".ProjectionHeight", [this](float width, float height) {
        m_ProjectionWidth = width;
        m_ProjectionHeight = height;
    });
    AddParameterLink(prefix + ".NormalScale", [this](float scale) { m_NormalScale = Ogre::Vector3(scale, scale, 1.0f); });
    AddParameterLink(prefix + ".Refraction", prefix + ".BottomHeight", [this](float refraction, float bottom) {
        m_RefractionParams = Ogre::Vector4(refraction, bottom, 0.0f, 0.0f);
    });
    AddParameterLink(prefix + ".MipMapLodBias", [this](float bias) { m_MipMapBias = bias; });
    m_CausticMaterial = Ogre::MaterialManager::getSingleton().getByName("Caustic", Ogre::RGN_AUTODETECT);
    if (Ogre::Pass* pass = FirstPass(m_CausticMaterial); pass && pass->getNumTextureUnitStates() > 0)
        pass->getTextureUnitState(0)->setTexture(m_CausticTexture);
    m_Enabled = true;
}

void TheFobriqueCaustic::Render()
{
    if (m_Enabled)
        m_CausticTexture->getBuffer()->getRenderTarget()->update(true);
}

bool TheFobriqueCaustic::CreateBrightTexture(float start, float step)
{
    return FillBrightnessRamp(m_BrightTexture, start, step, RampAlpha::Opaque);
}

void TheFobriqueCaustic::AddSource(const Ogre::MaterialPtr& material)
{
    Ogre::Technique* technique = material ? material->getTechnique("CausticSource") : nullptr;
    if (!technique || technique->getNumPasses() == 0)
        return;
    Ogre::Pass* pass = technique->getPass(0);
    if (pass->getNumTextureUnitStates() > 0)
    {
        Ogre::TextureUnitState* unit = pass->getTextureUnitState(0);
        unit->setTexture(m_BrightTexture);
        unit->setTextureFiltering(Ogre::TFO_TRILINEAR);
        unit->setTextureMipmapBias(m_MipMapBias);
    }
    pass->setSceneBlending(Ogre::SBT_ADD);
    pass->setCullingMode(Ogre::CULL_NONE);
    m_Sources.push_back(material);
    SetSourceParams(material);
}

void TheFobriqueCaustic::SetSourceParams(const Ogre::MaterialPtr& material)
{
    Ogre::Technique* technique = material->getTechnique("CausticSource");
    if (!technique || technique->getNumPasses() == 0)
        return;
    Ogre::Pass* pass = technique->getPass(0);
    if (pass->hasVertexProgram())
    {
        const Ogre::GpuProgramParametersSharedPtr vertex = pass->getVertexProgramParameters();
        SetNamedConstantIfExists(vertex, "worldMatrix", m_WorldMatrix);
        SetNamedConstantIfExists(vertex, "viewProjMatrix", SourceProjection());
        SetNamedConstantIfExists(vertex, "refractParams", m_RefractionParams);
        SetNamedConstantIfExists(vertex, "lightDir", m_Camera ? m_Camera->getDerivedDirection() : Ogre::Vector3::NEGATIVE_UNIT_Z);
        SetNamedConstantIfExists(vertex, "normalScale", m_NormalScale);
    }
    if (pass->hasFragmentProgram())
        SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "mipmapBias", m_MipMapBias);
    if (pass->getNumTextureUnitStates() > 0)
        pass->getTextureUnitState(0)->setTextureMipmapBias(m_MipMapBias);
}

Ogre::Matrix4 TheFobriqueCaustic::SourceProjection() const
{
    // The receivers read the texture with its first row on top, as the engine's
    // own projections draw it; where the render system keeps rows bottom up,
    // the water is drawn upside down to match.
    Ogre::Matrix4 projection = m_ProjectionMatrix;
    if (m_TextureFlipped)
    {
        for (int column = 0; column < 4; ++column)
            projection[1][column] = -projection[1][column];
    }
    return projection;
}

void TheFobriqueCaustic::AddReceiver(const Ogre::MaterialPtr& material)
{
    Ogre::Pass* template_ = FirstPass(m_CausticMaterial);
    if (!material || material->getTechnique("Caustic") || material->getNumTechniques() == 0 || !template_)
        return;
    Ogre::Technique* technique = material->createTechnique();
    *technique = *material->getTechnique(0);
    technique->setName("Caustic");
    technique->setSchemeName("Caustic");
    Ogre::Pass* pass = technique->createPass();
    *pass = *template_;
    pass->setCullingMode(Ogre::CULL_NONE);
    pass->setSceneBlending(Ogre::SBF_DEST_COLOUR, Ogre::SBF_SOURCE_COLOUR);
    pass->setDepthWriteEnabled(false);
    pass->setDepthBias(3.0f, 1.0f);
    if (pass->getNumTextureUnitStates() > 0)
    {
        Ogre::TextureUnitState* unit = pass->getTextureUnitState(0);
        unit->setTextureAddressingMode(Ogre::TextureUnitState::TAM_BORDER);
        unit->setTextureBorderColour(Ogre::ColourValue(0.5f, 0.5f, 0.5f, 1.0f));
    }
    m_Receivers.push_back(material);
}

void TheFobriqueCaustic::Update()
{
    m_WorldMatrix = Ogre::Matrix4::IDENTITY;
    m_WorldMatrix.setTrans(waterPosition);
    Ogre::Matrix4 scale = Ogre::Matrix4::IDENTITY;
    scale[0][0] = m_ProjectionWidth;
    scale[1][1] = m_ProjectionHeight;
    scale[2][2] = 0.0f;
    m_ProjectionMatrix = m_Camera ? scale * m_Camera->getViewMatrix() : scale;
    for (const Ogre::MaterialPtr& source : m_Sources)
        SetSourceParams(source);
    const Ogre::Matrix4 bias(0.5f, 0, 0, 0.5f, 0, -0.5f, 0, 0.5f, 0, 0, 1, 0, 0, 0, 0, 1);
    m_TextureMatrix = bias * m_ProjectionMatrix;
    for (const Ogre::MaterialPtr& receiver : m_Receivers)
    {
        Ogre::Technique* technique = receiver->getTechnique("Caustic");
        if (!technique || technique->getNumPasses() < 2 || !technique->getPass(1)->hasVertexProgram())
            continue;
        SetNamedConstantIfExists(technique->getPass(1)->getVertexProgramParameters(), "texureMatrix", m_TextureMatrix);
    }
}
}
