#include "Common/Shadows/CDepthShadows.h"

#include "Common/Shadows/AreaRedraw.h"
#include "Common/Shadows/PictureArea.h"

#include <BoxInView.h>
#include <EngineLog.h>
#include <EngineLookups.h>
#include <MaterialCloning.h>
#include <MeshUtil.h>
#include <ServedViewSize.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderQueue.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

#include <algorithm>
#include <cctype>

namespace
{
const char* const kGroup = "OgreAutodetect";
const char* const kShadowSuffix = "-Shadow";
constexpr unsigned kSmallestSize = 2;
constexpr unsigned kLargestSize = 8192;
// Longer than a string holds without the heap: made once, not per receiver and frame.
const std::string kDepthViewProjection = "depthViewProjMatrix";

unsigned TextureSize(float value)
{
    // Limited before it is cut: a negative (or NaN) value has no unsigned counterpart.
    if (!(value >= static_cast<float>(kSmallestSize)))
        return kSmallestSize;
    return static_cast<unsigned>(std::min(value, static_cast<float>(kLargestSize)));
}

// Letters, digits and "_" as they are; anything else "_".
std::string ParameterSafeName(const std::string& name)
{
    std::string safe = name;
    for (char& c : safe)
    {
        if (!(std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 128) && c != '_')
            c = '_';
    }
    return safe;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void BindDepthTexture(Ogre::Pass* pass, const Ogre::TexturePtr& texture)
{
    if (!pass)
        return;
    if (Ogre::TextureUnitState* unit = pass->getTextureUnitState("Depth"))
        unit->setTexture(texture);
}
}

// While the depth texture renders: lets only the casters into the render
// queue, each with its depth technique.
class CDepthShadows::CasterFilter : public Ogre::RenderQueue::RenderableListener
{
public:
    explicit CasterFilter(CDepthShadows& owner)
        : m_Owner(owner)
    {
    }

    bool renderableQueued(Ogre::Renderable* renderable, Ogre::uint8, Ogre::ushort, Ogre::Technique** technique,
                          Ogre::RenderQueue*) override
    {
        auto* subEntity = dynamic_cast<Ogre::SubEntity*>(renderable);
        if (!subEntity || m_Owner.m_casters.count(subEntity->getParent()) == 0)
            return false;
        // A caster wholly outside the area drawn again leaves no pixel in it.
        if (area && !area->Meets(subEntity->getParent()->getWorldBoundingBox(true)))
            return false;
        Ogre::Technique* depth = m_Owner.DepthTechniqueFor(subEntity);
        if (!depth)
            return false;
        *technique = depth;
        return true;
    }

    // The area drawn again, or null for the whole picture.
    const PictureArea* area = nullptr;

private:
    CDepthShadows& m_Owner;
};

CDepthShadows::CDepthShadows()
    : m_CasterFilter(std::make_unique<CasterFilter>(*this))
{
}

CDepthShadows::~CDepthShadows() = default;

void CDepthShadows::Init(Ogre::SceneManager* sceneManager, Ogre::Camera* shadowCamera, TuningControl* tuning,
                         const std::string& prefix)
{
    m_SceneManager = sceneManager;
    m_ShadowCamera = shadowCamera;
    m_Prefix = prefix;
    SetTuningControl(tuning);

    const std::string width = ParameterName(".DepthTexture.Width");
    const std::string height = ParameterName(".DepthTexture.Height");
    GetParameter(width, static_cast<float>(m_TextureWidth));
    GetParameter(height, static_cast<float>(m_TextureHeight));
    AddParameterLink(width, height, [this](float w, float h) {
        m_TextureWidth = TextureSize(w);
        m_TextureHeight = TextureSize(h);
        CreateDepthTexture();
    });

    LoadDepthMaterials();

    AddParameterLink(ParameterName(".DistanceBias"), [this](float bias) { m_DistanceBias = bias; });
    AddParameterLink(ParameterName(".ShadowColor.r"), ParameterName(".ShadowColor.g"), ParameterName(".ShadowColor.b"),
                     [this](float r, float g, float b) { m_ShadowColour = Ogre::ColourValue(r, g, b, 1.0f); });
    AddParameterLink(ParameterName(".ShadowColorAlt.r"), ParameterName(".ShadowColorAlt.g"),
                     ParameterName(".ShadowColorAlt.b"),
                     [this](float r, float g, float b) { m_ShadowColourAlt = Ogre::ColourValue(r, g, b, 1.0f); });
    AddParameterLink(ParameterName(".ShadowThreshold"), [this](float threshold) { m_ShadowThreshold = threshold; });
    AddParameterLink(ParameterName(".BlurStrength"), [this](float strength) { m_BlurStrength = strength; });
    AddParameterLink(ParameterName(".BlurStartDepth"), ParameterName(".MinBlurStrength"),
                     [this](float start, float minimum) {
                         m_BlurStartDepth = start;
                         m_MinBlurStrength = minimum;
                     });
    GetParameter(ParameterName(".BlurDistFactorPower"), 1.75f);
    AddParameterLink(ParameterName(".BlurDistFactorPower"), [this](float power) { m_BlurDistFactorPower = power; });
}

void CDepthShadows::CreateDepthTexture()
{
    if (m_DepthTexture)
        Ogre::TextureManager::getSingleton().remove(m_DepthTexture->getName(), kGroup);
    const ServedViewSize view = ServedViewSize::Of(nullptr);
    m_DepthTexture = CreateRenderTexture(view.FitSide(m_TextureWidth), view.FitSide(m_TextureHeight), m_ShadowCamera,
                                         Ogre::PF_SHORT_GR, "renderTexture", false, false);
    m_Inputs.Forget();
    if (m_DepthTexture)
    {
        // Cleared to the farthest depth before every depth pass.
        Ogre::Viewport* viewport = m_DepthTexture->getBuffer()->getRenderTarget()->getViewport(0);
        viewport->setClearEveryFrame(true, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH | Ogre::FBT_STENCIL);
        viewport->setBackgroundColour(Ogre::ColourValue::White);
        viewport->setShadowsEnabled(false);
        viewport->setSkiesEnabled(false);
    }
    else
    {
        LogEngineMessage(FormatString("CDepthShadows: no %ux%u depth texture (each size must be a power of two); "
                                      "the shadows stand still until the size is one.",
                                      m_TextureWidth, m_TextureHeight));
    }
    // Without a new texture the receivers keep the last one.
    if (!m_DepthTexture)
        return;
    for (Ogre::Entity* receiver : m_Receivers)
    {
        for (Ogre::SubEntity* subEntity : receiver->getSubEntities())
            BindDepthTexture(FindFirstPass(subEntity->getMaterial().get()), m_DepthTexture);
    }
}

void CDepthShadows::LoadDepthMaterials()
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    m_DepthMaterial = materials.getByName("ProjShadowDepth", kGroup);
    m_SkinnedDepthMaterial = materials.getByName("ProjShadowDepthSkinning", kGroup);
    for (const Ogre::MaterialPtr& material : {m_DepthMaterial, m_SkinnedDepthMaterial})
    {
        if (material)
            material->load();
    }
    if (!m_DepthMaterial || !m_SkinnedDepthMaterial)
        LogEngineMessage("CDepthShadows: the materials \"ProjShadowDepth\" and \"ProjShadowDepthSkinning\" are "
                         "needed; casters without theirs cast no shadow.");
}

void CDepthShadows::AddReceiver(Ogre::Entity* entity, bool customThreshold, bool customDepthBias)
{
    if (!m_Receivers.insert(entity).second)
        return;
    const std::string name = ParameterSafeName(entity->getName());
    if (customThreshold)
        AddParameterLink(ParameterName(".CustomShadowThreshold." + name),
                         [this, entity](float threshold) { m_CustomThresholds[entity] = threshold; });
    if (customDepthBias)
        AddParameterLink(ParameterName(".CustomDepthBias." + name),
                         [this, entity](float bias) { m_CustomDepthBiases[entity] = bias; });
    const bool custom = customThreshold || customDepthBias;

    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    for (Ogre::SubEntity* subEntity : entity->getSubEntities())
    {
        const Ogre::MaterialPtr material = subEntity->getMaterial();
        if (!material || material->getNumTechniques() == 0)
        {
            LogEngineMessage(FormatString("CDepthShadows: receiver \"%s\" has a material without technique; it gets "
                                          "no shadow there.",
                                          entity->getName().c_str()));
            continue;
        }
        const std::string& techniqueName = material->getTechnique(0)->getName();
        if (techniqueName.empty())
            continue;
        std::string shadowName = material->getName() + kShadowSuffix;
        if (!custom && materials.resourceExists(shadowName, kGroup))
        {
            if (m_Enabled)
                subEntity->setMaterialName(shadowName, kGroup);
            continue;
        }
        if (custom)
        {
            shadowName += FormatString("%i", NextUniqueNameNumber());
            m_MaterialNames[subEntity] = {material->getName(), shadowName};
        }
        const std::string templateName = techniqueName + kShadowSuffix;
        if (!CloneMaterial(templateName, shadowName, material->getGroup()))
        {
            LogEngineMessage(FormatString("%s: Can't clone material \"%s\" into \"%s\"",
                                          "void CDepthShadows::AddReceiver(Ogre::Entity*, bool, bool)",
                                          templateName.c_str(), shadowName.c_str()));
            continue;
        }
        const Ogre::MaterialPtr shadow = materials.getByName(shadowName, material->getGroup());
        CopyMaterialProperties(material, shadow);
        BindDepthTexture(FindFirstPass(shadow.get()), m_DepthTexture);
        if (m_Enabled)
            subEntity->setMaterial(shadow);
    }
}

void CDepthShadows::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    for (Ogre::Entity* receiver : m_Receivers)
    {
        for (Ogre::SubEntity* subEntity : receiver->getSubEntities())
        {
            const auto names = m_MaterialNames.find(subEntity);
            if (names != m_MaterialNames.end())
            {
                const std::string& name = enabled ? names->second.second : names->second.first;
                if (!name.empty())
                    subEntity->setMaterialName(name, kGroup);
                continue;
            }
            const std::string current = subEntity->getMaterialName();
            const bool shadowed = current.find(kShadowSuffix) != std::string::npos;
            if (shadowed == enabled)
                continue;
            // A receiver whose material has no shadow copy (no template for
            // its technique) keeps its own material.
            if (enabled)
            {
                if (Ogre::MaterialManager::getSingleton().resourceExists(current + kShadowSuffix, kGroup))
                    subEntity->setMaterialName(current + kShadowSuffix, kGroup);
            }
            else if (EndsWith(current, kShadowSuffix))
                subEntity->setMaterialName(current.substr(0, current.size() - 7), kGroup);
        }
    }
}

Ogre::Technique* CDepthShadows::DepthTechniqueFor(Ogre::SubEntity* subEntity)
{
    Ogre::Entity* caster = subEntity->getParent();
    const bool skinned = caster->hasSkeleton() && caster->isHardwareAnimationEnabled();
    const Ogre::MaterialPtr& source = skinned ? m_SkinnedDepthMaterial : m_DepthMaterial;
    const Ogre::Material* own = subEntity->getMaterial().get();
    Ogre::MaterialPtr& depth = m_CasterDepthMaterials[{own ? own->getName() : std::string(), skinned}];
    if (!depth && source)
    {
        // A copy of the depth material with the caster's diffuse texture, for its alpha test.
        Ogre::Pass* sourcePass = FindFirstPass(source.get());
        if (!sourcePass || sourcePass->getNumTextureUnitStates() == 0)
        {
            m_LogOnce(FormatString("CDepthShadows: \"%s\" has no texture unit in its first pass.",
                                   source->getName().c_str()));
            return nullptr;
        }
        depth = source->clone(source->getName() + "/" + FormatString("%i", NextUniqueNameNumber()));
        const Ogre::Pass* ownPass = FindFirstPass(own);
        if (ownPass && ownPass->getNumTextureUnitStates() > 0)
            FindFirstPass(depth.get())
                ->getTextureUnitState(0)
                ->setTextureName(ownPass->getTextureUnitState(0)->getTextureName());
        else
            m_LogOnce(FormatString("CDepthShadows: caster \"%s\" has no texture in its material's first pass; it "
                                   "casts its whole shape.",
                                   caster->getName().c_str()));
        depth->load();
    }
    return depth ? depth->getTechnique(0) : nullptr;
}

void CDepthShadows::RenderDepth(const PictureArea* area)
{
    if (!m_DepthTexture)
        return;
    Ogre::RenderTarget* target = m_DepthTexture->getBuffer()->getRenderTarget();
    Ogre::RenderQueue* queue = m_SceneManager->getRenderQueue();
    Ogre::RenderQueue::RenderableListener* previous = queue->getRenderableListener();
    queue->setRenderableListener(m_CasterFilter.get());
    m_CasterFilter->area = area;
    Ogre::Viewport* viewport = target->getViewport(0);
    if (area)
    {
        AreaRedraw::Draw(viewport, area->GetRect());
    }
    else
    {
        target->_beginUpdate();
        target->_updateViewport(viewport, false);
        target->_endUpdate();
    }
    m_CasterFilter->area = nullptr;
    queue->setRenderableListener(previous);
}

void CDepthShadows::RenderChangedDepth(const Ogre::Matrix4& viewProjection)
{
    const ShadowPassInputs::Difference& difference = CastersChanged();
    if (difference.everywhere)
    {
        RenderDepth(nullptr);
        return;
    }
    PictureArea area(viewProjection, m_DepthTexture->getWidth(), m_DepthTexture->getHeight());
    for (const Ogre::AxisAlignedBox& bounds : difference.bounds)
        area.Add(bounds);
    if (area.IsWhole())
        RenderDepth(nullptr);
    else if (!area.IsEmpty())
        RenderDepth(&area);
}

void CDepthShadows::FitDepthTexture()
{
    const ServedViewSize view = ServedViewSize::Of(nullptr);
    if (view.FitSide(m_TextureWidth) != m_DepthTexture->getWidth() ||
        view.FitSide(m_TextureHeight) != m_DepthTexture->getHeight())
        CreateDepthTexture();
}

bool CDepthShadows::ReceiversInView() const
{
    for (const Ogre::Entity* receiver : m_Receivers)
    {
        if (receiver->isVisible() && BoxInSomeWindowView(receiver->getWorldBoundingBox(true)))
            return true;
    }
    return false;
}

const ShadowPassInputs::Difference& CDepthShadows::CastersChanged()
{
    m_Inputs.Begin(m_ShadowCamera);
    for (const Ogre::Entity* caster : m_casters)
        m_Inputs.Add(caster, caster->isVisible());
    return m_Inputs.Compare();
}

void CDepthShadows::Update()
{
    if (!m_SceneManager || !m_DepthTexture || !m_Enabled || !ReceiversInView())
        return;
    FitDepthTexture();
    if (!m_DepthTexture)
        return;
    const Ogre::Matrix4 viewProjection =
        m_ShadowCamera->getProjectionMatrixWithRSDepth() * m_ShadowCamera->getViewMatrix(true);
    RenderChangedDepth(viewProjection);

    // The size of the texture drawn, which may be smaller than the one asked.
    const Ogre::Vector4 projectionSize(
        float(m_DepthTexture->getWidth()) * (1.0f / 1024.0f) / m_ShadowCamera->getOrthoWindowWidth(),
        float(m_DepthTexture->getHeight()) * (1.0f / 1024.0f) / m_ShadowCamera->getOrthoWindowHeight(), 0.0f, 0.0f);
    const Ogre::Vector4 blurStrength(m_BlurStrength, m_BlurStrength, m_BlurDistFactorPower, 0.0f);
    for (Ogre::Entity* receiver : m_Receivers)
        SetReceiverConstants(receiver, viewProjection, blurStrength, projectionSize);
}

void CDepthShadows::SetReceiverConstants(Ogre::Entity* receiver, const Ogre::Matrix4& viewProjection,
                                         const Ogre::Vector4& blurStrength, const Ogre::Vector4& projectionSize)
{
    const auto customThreshold = m_CustomThresholds.find(receiver);
    const float threshold = customThreshold != m_CustomThresholds.end() ? customThreshold->second : m_ShadowThreshold;
    const auto customBias = m_CustomDepthBiases.find(receiver);
    const float bias = customBias != m_CustomDepthBiases.end() ? customBias->second : m_DistanceBias;
    for (Ogre::SubEntity* subEntity : receiver->getSubEntities())
    {
        Ogre::Pass* pass = FindFirstPass(subEntity->getMaterial().get());
        if (!pass)
        {
            m_LogOnce(FormatString("CDepthShadows: receiver \"%s\" has a material without pass; it gets no shadow.",
                                   receiver->getName().c_str()));
            continue;
        }
        if (pass->hasVertexProgram())
        {
            const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
            SetNamedConstantIfExists(parameters, kDepthViewProjection, viewProjection);
            SetNamedConstantIfExists(parameters, "DistanceBias", bias);
        }
        if (pass->hasFragmentProgram())
        {
            const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
            SetNamedConstantIfExists(parameters, "ShadowColor", m_ShadowColour);
            SetNamedConstantIfExists(parameters, "ShadowColorAlt", m_ShadowColourAlt);
            SetNamedConstantIfExists(parameters, "ShadowThreshold", threshold);
            SetNamedConstantIfExists(parameters, "BlurStrength", blurStrength);
            SetNamedConstantIfExists(parameters, "BlurSettings",
                                     Ogre::Vector4(m_BlurStartDepth, m_MinBlurStrength, 0.0f, 0.0f));
            SetNamedConstantIfExists(parameters, "ProjectionSize", projectionSize);
        }
    }
}
