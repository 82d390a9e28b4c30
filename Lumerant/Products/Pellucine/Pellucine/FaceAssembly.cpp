#include "Pellucine/Pellucine/FaceAssembly.h"

#include "Pellucine/Faces/CCrtClock.h"
#include "Pellucine/Faces/CLCDClock.h"
#include "Pellucine/Faces/CTubeClock.h"
#include "Pellucine/Faces/FaceMaterials.h"
#include "Pellucine/Flip/CFlipClockPanels.h"

#include <CGlowManual.h>
#include <MaterialCloning.h>
#include <TuningControl.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <deque>
#include <memory>
#include <regex>

namespace Pellucine3D
{
namespace
{
const char* const kFaceAssemblyUnits[] = {"hour", "min", "sec"};

Ogre::MaterialPtr MaterialNamed(const std::string& name)
{
    return Ogre::MaterialManager::getSingleton().getByName(name);
}

// A face's dial or screen material that its kit lacks.
void LogMissing(const std::string& face, const std::string& material)
{
    if (Ogre::LogManager* logs = Ogre::LogManager::getSingletonPtr())
        logs->logMessage("FAILED to find " + face + " clock material: " + material + "\n");
}

// Every sub-entity of every entity on the node.
template <typename Action>
void ForEachSubEntity(Ogre::SceneNode* node, Action action)
{
    for (unsigned short index = 0; index < node->numAttachedObjects(); ++index)
    {
        auto* entity = dynamic_cast<Ogre::Entity*>(node->getAttachedObject(index));
        if (!entity)
            continue;
        for (unsigned int sub = 0; sub < entity->getNumSubEntities(); ++sub)
            action(entity->getSubEntity(sub));
    }
}
}

FaceAssembly::FaceAssembly(Ogre::SceneManager* sceneManager, TuningControl& tuning)
    : m_SceneManager(sceneManager)
    , m_Tuning(tuning)
{
}

Ogre::SceneNode* FaceAssembly::Node(const std::string& name) const
{
    return m_SceneManager->getSceneNode(name);
}

void FaceAssembly::StorePair(CSimplePellucine& face, int position, const std::string& tens, const std::string& ones)
{
    face.SetDigitNodes(static_cast<CSimplePellucine::Digit>(position), Node(tens), Node(ones));
}

std::vector<Ogre::Entity*> FaceAssembly::EntitiesMatching(const std::string& expression) const
{
    const std::regex pattern(expression);
    std::vector<Ogre::Entity*> entities;
    for (const auto& [name, object] : m_SceneManager->getMovableObjects("Entity"))
    {
        if (std::regex_match(name, pattern))
            entities.push_back(static_cast<Ogre::Entity*>(object));
    }
    return entities;
}

void FaceAssembly::InitLEDClock(CSimplePellucine& face, bool twentyFourHour)
{
    face.m_TwelveHour = !twentyFourHour;
    for (int unit = 0; unit < 3; ++unit)
    {
        const std::string prefix = std::string("LED_") + kFaceAssemblyUnits[unit];
        StorePair(face, unit * 2, prefix + "_a", prefix + "_b");
    }
    face.m_AmNode = Node("LED_am01");
    face.m_PmNode = Node("LED_pm01");
    face.m_Separators.push_back(Node("LED_min_dot01_on"));
    for (const char* name : {"LED_hour_a", "LED_hour_b", "LED_min_a", "LED_min_b", "LED_sec_a", "LED_sec_b", "LED_am01",
                             "LED_pm01", "LED_min_dot01_on"})
    {
        ForEachSubEntity(Node(name), [](Ogre::SubEntity* sub) {
            Ogre::Pass* pass = sub->getMaterial()->getBestTechnique()->getPass(0);
            pass->setSeparateSceneBlendingOperation(Ogre::SBO_ADD, Ogre::SBO_ADD);
        });
    }
    if (Ogre::MaterialPtr dial = MaterialNamed("LED_dial 01"))
        face.CloneMaterials(dial);
    else
        LogMissing("LED", "LED_dial 01");
}

void FaceAssembly::InitLCDClock(CLCDClock& face, bool twentyFourHour)
{
    face.m_TwelveHour = !twentyFourHour;
    for (int unit = 0; unit < 3; ++unit)
    {
        const std::string prefix = std::string("LCD_") + kFaceAssemblyUnits[unit];
        StorePair(face, unit * 2, prefix + "1_01", prefix + "1_02");
        face.SetShadowDigitNodes(static_cast<CSimplePellucine::Digit>(unit * 2), Node(prefix + "2_01"),
                                 Node(prefix + "2_02"));
    }
    face.m_AmNode = Node("LCD_hour_am1");
    face.m_PmNode = Node("LCD_hour_pm1");
    face.m_ShadowAmNode = Node("LCD_hour_am2");
    face.m_ShadowPmNode = Node("LCD_hour_pm2");
    face.m_Separators.push_back(Node("LCD_dot1"));
    face.m_Separators.push_back(Node("LCD_dot2"));

    const std::string shadowAlpha = "LCDClock.ShadowAlpha";
    m_Tuning.GetParameter(shadowAlpha, 0.4f);
    if (Ogre::MaterialPtr dial = MaterialNamed("LCD_dial 01"))
    {
        face.CloneMaterials(dial);
        face.CloneShadowMaterials(dial);
        m_Tuning.AddParameterLink(shadowAlpha, [&face](float alpha) { face.SetShadowAlpha(alpha); });
    }
    else
        LogMissing("LCD", "LCD_dial 01");
    for (const char* name : {"LCD_hour_am2", "LCD_hour_pm2", "LCD_dot2"})
    {
        ForEachSubEntity(Node(name), [this, &shadowAlpha](Ogre::SubEntity* sub) {
            const std::string shadow = sub->getMaterialName() + "_shadow";
            CloneMaterial(sub->getMaterialName(), shadow, sub->getMaterial()->getGroup());
            Ogre::MaterialPtr clone = MaterialNamed(shadow);
            sub->setMaterial(clone);
            m_Tuning.AddParameterLink(shadowAlpha, [clone](float alpha) { SetDiffuseUnitAlpha(clone, alpha); });
        });
    }
}

void FaceAssembly::InitTFTClock(CSimplePellucine& face, bool twentyFourHour)
{
    face.m_TwelveHour = !twentyFourHour;
    for (int unit = 0; unit < 3; ++unit)
    {
        const std::string prefix = std::string("TFT_") + kFaceAssemblyUnits[unit];
        StorePair(face, unit * 2, prefix + "_a", prefix + "_b");
    }
    face.m_AmNode = Node("TFT_am01");
    face.m_PmNode = Node("TFT_pm01");
    face.m_Separators.push_back(Node("TFT_min_dot"));
    Ogre::MaterialPtr dial = MaterialNamed("TFT_dial 01");
    if (!dial)
    {
        LogMissing("TFT", "TFT_dial 01");
        return;
    }
    face.CloneMaterials(dial);
    const std::string prefix = "Materials.SelfIllumination.TFT.";
    for (const char* channel : {"r", "g", "b"})
        m_Tuning.GetParameter(prefix + channel, 1.0f);
    std::vector<std::string> screens;
    for (int clone = 1; clone <= 6; ++clone)
        screens.push_back(FormatString("TFT_dial 01_clone%02i", clone));
    for (const char* name : {"TFT_am_pm 01", "TFT_am_pm 02", "TFT_dot 01"})
        screens.emplace_back(name);
    for (const std::string& name : screens)
    {
        Ogre::MaterialPtr material = MaterialNamed(name);
        if (!material)
            continue;
        material->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
        m_Tuning.AddParameterLink(prefix + "r", prefix + "g", prefix + "b", [material](float r, float g, float b) {
            material->setSelfIllumination(r, g, b);
        });
    }
}

void FaceAssembly::InitScopeClock(CCrtClock& face, bool twentyFourHour)
{
    face.m_TwelveHour = !twentyFourHour;
    for (int unit = 0; unit < 3; ++unit)
    {
        const std::string prefix = std::string("Scope_") + kFaceAssemblyUnits[unit];
        StorePair(face, unit * 2, prefix + "_left", prefix + "_right");
    }
    const auto screen = [](const std::string& name, auto clone) {
        Ogre::MaterialPtr material = MaterialNamed(name);
        if (!material)
        {
            LogMissing("scope", name);
            return;
        }
        material->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
        clone(material);
    };
    screen("scope_left 01", [&face](const Ogre::MaterialPtr& material) { face.CloneMaterials(material); });
    screen("scope_right 01", [&face](const Ogre::MaterialPtr& material) { face.CloneRightMaterials(material); });
    face.m_SeparatorNode = Node("Scope_min_light02");
    face.m_SeparatorColour = NodeSelfIllumination(face.m_SeparatorNode);
    face.m_AmNode = Node("Scope_hour_AM01");
    face.m_AmColour = NodeSelfIllumination(face.m_AmNode);
    face.m_PmNode = Node("Scope_hour_PM01");
    face.m_PmColour = NodeSelfIllumination(face.m_PmNode);
}

void FaceAssembly::InitTubeClock(CTubeClock& tube, bool twentyFourHour, std::vector<Ogre::SceneNode*>& bulbNodes,
                                 std::vector<Ogre::SceneNode*>& hiddenSpecularNodes)
{
    tube.m_TwelveHour = !twentyFourHour;
    const char* const lists[] = {"Tube_hour1_%u", "Tube_hour2_%u", "Tube_min1_%u",
                                 "Tube_min2_%u",  "Tube_sec1_%u",  "Tube_sec2_%u"};
    Ogre::MaterialPtr off = MaterialNamed("Tube_nb 01");
    Ogre::MaterialPtr on = MaterialNamed("Tube 01");
    if (off)
        off->getTechnique(0)->getPass(0)->setDiffuse(0.3f, 0.3f, 0.3f, 1.0f);
    for (unsigned digit = 0; digit < 10; ++digit)
    {
        for (size_t list = 0; list < 6; ++list)
            tube.m_DigitLists[list].push_back(Node(FormatString(lists[list], digit)));
        tube.m_OffMaterials.push_back(off);
        tube.m_OnMaterials.push_back(on);
    }
    for (const char* name : {"Tube_hourbulb_01", "Tube_minbulb_01", "Tube_secbulb_01"})
        bulbNodes.push_back(Node(name));
    tube.m_AmNode = Node("Tube_hour_AM01");
    tube.m_AmColour = NodeSelfIllumination(tube.m_AmNode);
    tube.m_PmNode = Node("Tube_hour_PM01");
    tube.m_PmColour = NodeSelfIllumination(tube.m_PmNode);
    for (Ogre::Entity* highlight : EntitiesMatching("Tube.*spec"))
    {
        Ogre::SceneNode* node = highlight->getParentSceneNode();
        node->setVisible(false, true);
        hiddenSpecularNodes.push_back(node);
    }
    if (Ogre::MaterialPtr grid = MaterialNamed("Tube_bulb_grid"))
    {
        m_Tuning.GetParameter("TubeClock.GridAlphaRef", 0.4f);
        m_Tuning.AddParameterLink("TubeClock.GridAlphaRef", [grid](float reference) {
            grid->getTechnique(0)->getPass(0)->setAlphaRejectValue(static_cast<unsigned char>(reference * 255.0f));
        });
    }
}

void FaceAssembly::InitTubeGlow(CGlowManual& glow, Ogre::Camera* camera)
{
    auto size = [this](const char* name) {
        return static_cast<int>(m_Tuning.GetParameter(std::string("TubeClock.Glow.") + name, 0.0f).Value);
    };
    if (!glow.Init(m_SceneManager, camera, 1024, 1024, size("BlurTextureSize")) &&
        !glow.Init(m_SceneManager, camera, static_cast<unsigned>(size("AltWidth")),
                   static_cast<unsigned>(size("AltHeight")), size("AltBlurTextureSize")))
    {
        if (Ogre::LogManager* logs = Ogre::LogManager::getSingletonPtr())
            logs->logMessage("FAILED to initialize glow for tube lamps.\n");
    }
    for (const char* name : {"Base_concrblock01", "Base_rail01", "Base_wires01", "Base_beam01", "Tube_hour\\d_\\d",
                             "Tube_min\\d_\\d", "Tube_sec\\d_\\d", "Tube_base\\d\\d"})
    {
        // A name of an entity is taken as it stands, never as an expression.
        if (m_SceneManager->hasEntity(name))
            glow.AddGlowObject(m_SceneManager->getEntity(name));
        else
        {
            for (Ogre::Entity* entity : EntitiesMatching(name))
                glow.AddGlowObject(entity);
        }
    }
    glow.AddToTuningControl(&m_Tuning, "TubeClock.Glow");
}

void FaceAssembly::InitFlipClock(CFlipClockPanels& panels, bool twentyFourHour)
{
    panels.m_SceneManager = m_SceneManager;
    if (panels.m_TwelveHour == twentyFourHour)
        panels.m_AmPmDirty = true;
    panels.m_TwelveHour = !twentyFourHour;
    panels.m_SharedMaterial = false;
    const char* const prefixes[] = {"Flip_hour", "Flip_min", "Flip_sec"};
    for (int unit = 0; unit < 3; ++unit)
        panels.m_Units[unit].Assign(LoadPanelSet(prefixes[unit], m_SceneManager, unit == 0 && twentyFourHour));

    const std::regex groups[] = {std::regex("Flip_hour_\\d*|Flip_hour_mount.*"),
                                 std::regex("Flip_min_\\d*|Flip_min_mount.*"),
                                 std::regex("Flip_sec_\\d*|Flip_sec_mount.*")};
    Ogre::SceneNode* root = m_SceneManager->getRootSceneNode();
    std::deque<Ogre::Node*> walk(root->getChildren().begin(), root->getChildren().end());
    while (!walk.empty())
    {
        auto* node = static_cast<Ogre::SceneNode*>(walk.front());
        walk.pop_front();
        walk.insert(walk.end(), node->getChildren().begin(), node->getChildren().end());
        for (int unit = 0; unit < 3; ++unit)
        {
            if (std::regex_match(node->getName(), groups[unit]))
            {
                panels.AddObject(static_cast<CFlipClockPanels::Unit>(unit),
                                 std::make_unique<Object>(node, m_SceneManager));
                break;
            }
        }
    }
    for (const char* prefix : prefixes)
    {
        const std::string instance = std::string(prefix) + "_instance01";
        if (m_SceneManager->hasEntity(instance))
            m_SceneManager->destroyEntity(instance);
    }
    const auto firstEntity = [this](const char* name) {
        return static_cast<Ogre::Entity*>(Node(name)->getAttachedObject(0));
    };
    panels.m_FrontAmPm = firstEntity("Flip_hour_02_pmam");
    panels.m_BackAmPm = firstEntity("Flip_hour_03_pmam");
    panels.m_FrontAmPmMaterial = panels.m_FrontAmPm->getSubEntity(0)->getMaterial();
    panels.m_BackAmPmMaterial = panels.m_BackAmPm->getSubEntity(0)->getMaterial();
    for (int number = 0; number < 60; ++number)
    {
        const std::string kerning = FormatString("FlipClock.Kerning.%02i", number);
        m_Tuning.GetParameter(kerning, 0.0f);
        m_Tuning.AddParameterLink(kerning, [number](float value) { SharedFlipPanelTables().kerning[number] = value; });
    }
}
}
