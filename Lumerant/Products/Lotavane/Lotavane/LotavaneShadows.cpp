// The plants' and stones' shadows on the koi: set up on the first frame,
// tuned by the "Shadow." values, switched by the host.
#include "Lotavane/Lotavane/Lotavane.h"

#include "Lotavane/Shadows/CCaster.h"
#include "Lotavane/Shadows/CShadowProjector.h"

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>

#include <algorithm>

namespace Lotavane3D
{
namespace
{
const char* const kWhite = "white.png";
// The pair of the koi's shadow (the plants onto the koi) and the floor's,
// which the pond's two groups do not make.
constexpr size_t kFishPair = 0;
constexpr size_t kBottomPair = 1;
}

std::vector<Ogre::Entity*> CLotavane::CollectGroup(const std::vector<std::string>& expressions) const
{
    std::vector<Ogre::Entity*> group;
    for (const std::string& expression : expressions)
        CollectEntities(expression, group);
    return group;
}

void CLotavane::InitShadows()
{
    // The lite pond never shows shadows: it makes no projector to draw them.
    if (m_isLite || Parameter("EnableShadow") < 1.0f)
    {
        std::vector<Ogre::Entity*> koi;
        CollectEntities("Fish.*", koi);
        for (Ogre::Entity* entity : koi)
            for (Ogre::SubEntity* sub : entity->getSubEntities())
                if (Ogre::Technique* technique = sub->getMaterial() ? sub->getMaterial()->getBestTechnique() : nullptr)
                    if (Ogre::TextureUnitState* unit =
                            technique->getNumPasses() ? technique->getPass(0)->getTextureUnitState("Shadow") : nullptr)
                        unit->setTextureName(kWhite);
        return;
    }
    const std::vector<CShadowProjector::EntityGroup> groups = {
        CollectGroup({"Duckweed.*", "Waterlily.*", "Nymphaea.*", "GroupedStones.*"}),
        CollectGroup({"Fish\\d+_body01", "Fish\\d+_eye\\d+"})};
    Ogre::Camera* shadowCamera = sceneManager->getCamera("SCamera01");
    m_shadowProjector = std::make_unique<CShadowProjector>(sceneManager, groups, std::vector<std::pair<int, int>>{{512, 128}},
                                                           shadowCamera, std::vector<bool>{true});
    m_shadowCameraOffset =
        shadowCamera->getDerivedPosition() - sceneManager->getCamera("Camera01")->getDerivedPosition();
    SetShadowParams();
    shadowCamera->getParentSceneNode()->setPosition(camera->getDerivedPosition() + m_shadowCameraOffset);
    shadowCamera->getParentSceneNode()->_update(true, false);
    m_shadowProjector->Update();
    m_shadowProjector->Invalidate();
    m_shadowReceivers.insert(m_shadowReceivers.end(), groups[1].begin(), groups[1].end());
    m_shadowsApplied = true;
}

void CLotavane::SetShadowParams()
{
    if (!m_shadowProjector)
        return;
    CShadowProjector* projector = m_shadowProjector.get();
    const auto blurOf = [projector](size_t pair) {
        return pair < projector->PairCount() ? projector->Blur(pair) : nullptr;
    };
    for (const auto& [group, pair] : {std::make_pair("Fish", kFishPair), std::make_pair("Bottom", kBottomPair)})
    {
        const std::string prefix = std::string("Shadow.Blur.") + group + ".";
        m_shadowLinks4.push_back(AddParameterLink(
            prefix + "IterNum", prefix + "StepNum", prefix + "Disp", prefix + "LightMaskModulateFactor",
            [blurOf, pair = pair](float iterations, float steps, float displacement, float) {
                if (CRandomBlur* blur = blurOf(pair))
                {
                    blur->iterations = std::max(0, static_cast<int>(iterations));
                    blur->samples = std::max(0, static_cast<int>(steps));
                    blur->displacement = displacement;
                    blur->rendered = false;
                }
            }));
    }
    Ogre::Camera* shadowCamera = sceneManager->getCamera("SCamera01");
    m_shadowLink2 = AddParameterLink("Shadow.Projective.Width", "Shadow.Projective.Height",
                                     [shadowCamera](float width, float height) {
                                         shadowCamera->setProjectionType(Ogre::PT_ORTHOGRAPHIC);
                                         shadowCamera->setOrthoWindow(2.0f * width, 2.0f * height);
                                         shadowCamera->setNearClipDistance(1.0f);
                                         shadowCamera->setFarClipDistance(10000.0f);
                                     });
    for (const auto& [group, pair] : {std::make_pair("Fish", kFishPair), std::make_pair("Bottom", kBottomPair)})
    {
        const std::string prefix = std::string("Shadow.Color.") + group + ".";
        m_shadowLinks3.push_back(
            AddParameterLink(prefix + "r", prefix + "g", prefix + "b", [projector, blurOf, pair = pair](float r, float g, float b) {
                if (pair >= projector->PairCount())
                    return;
                projector->Caster(pair)->SetColour(r, g, b, 1.0f);
                projector->Caster(pair)->Invalidate();
                if (CRandomBlur* blur = blurOf(pair))
                    blur->rendered = false;
            }));
    }
}

void CLotavane::SetShadowsEnabled(bool on)
{
    if (on != m_shadowsApplied)
    {
        CShadowReceiver* receiver =
            m_shadowProjector && m_shadowProjector->PairCount() > 0 ? m_shadowProjector->Receiver(0) : nullptr;
        const std::string texture =
            on ? (receiver && receiver->CurrentTexture() ? receiver->CurrentTexture()->getName() : "") : kWhite;
        // Also a separate "Shadow" pass, so that no receiver keeps its shadow
        // while the switch is off. Without a shadow picture the units stay
        // white: a unit without a texture would draw the koi black.
        for (Ogre::Entity* entity : texture.empty() ? std::vector<Ogre::Entity*>() : m_shadowReceivers)
            for (Ogre::SubEntity* sub : entity->getSubEntities())
                if (Ogre::TextureUnitState* unit = CShadowReceiver::ShadowUnit(sub))
                    unit->setTextureName(texture);
        m_shadowsApplied = on;
    }
    if (m_shadowsApplied && m_shadowProjector)
        m_shadowProjector->Invalidate();
}

void CLotavane::ReleasePond()
{
    if (!m_shadowLink2.empty())
        ClearParameterLink(m_shadowLink2);
    m_shadowLink2.clear();
    for (const auto& link : m_shadowLinks3)
        ClearParameterLink(link);
    m_shadowLinks3.clear();
    for (const auto& link : m_shadowLinks4)
        ClearParameterLink(link);
    m_shadowLinks4.clear();
    m_shadowReceivers.clear();
    if (m_shadowProjector)
    {
        m_shadowProjector.reset();
        Ogre::TextureManager::getSingleton().unloadUnreferencedResources(true);
    }
}
}
