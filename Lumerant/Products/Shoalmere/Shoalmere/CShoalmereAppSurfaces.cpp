// The materials and effects of CShoalmereApp besides its cameras: the two
// waves and their foam, the foam layer on the sand, the sea floor with its
// caustics, the bump materials' specular constants, the sky and the sun, the
// water with the objects it reflects and refracts, and the sand shadow.
#include "Shoalmere/Shoalmere/CShoalmereApp.h"

#include <CGlobalTimer.h>
#include <EngineLog.h>
#include <EngineLookups.h>
#include <MaterialCloning.h>
#include <SceneGraphUtil.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <regex>

namespace
{
constexpr float kSmallestStrength = 1e-6f;
// Lifts the specular colours of the bump materials to the look they were tuned for.
constexpr float kSpecularBoost = 3.3f;
constexpr Ogre::uint8 kSandShadowRenderQueueGroup = 60;

Ogre::GpuProgramParametersSharedPtr VertexParameters(const Ogre::MaterialPtr& material)
{
    Ogre::Pass* pass = FindFirstPass(material);
    return pass && pass->hasVertexProgram() ? pass->getVertexProgramParameters()
                                            : Ogre::GpuProgramParametersSharedPtr();
}

Ogre::MaterialPtr FindMaterial(const std::string& name)
{
    return Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
}

// The frames of a unit: its animation frames, or its one texture.
std::vector<std::string> FramesOf(const Ogre::TextureUnitState& unit)
{
    std::vector<std::string> frames;
    for (unsigned int frame = 0; frame < unit.getNumFrames(); ++frame)
    {
        if (!unit.getFrameTextureName(frame).empty())
            frames.push_back(unit.getFrameTextureName(frame));
    }
    return frames;
}

// Makes the unit an animation of the frames whose whole cycle lasts
// "frame rate" / frame count seconds; without frames the unit stays.
void AnimateFrames(Ogre::TextureUnitState& unit, const std::vector<std::string>& frames, float frameRate)
{
    if (frames.empty())
        return;
    unit.setAnimatedTextureName(frames, frameRate / static_cast<float>(frames.size()));
}

// The entities matching each line of a list file (whole names); a line that
// is no regular expression is logged and skipped.
template <typename Action>
void ForEachListedEntity(const std::string& listFile, Ogre::SceneManager* sceneManager, Action action)
{
    for (const std::string& line : LoadStringsFromFile(listFile))
    {
        try
        {
            for (Ogre::Entity* entity : FindEntities(line, sceneManager))
                action(entity);
        }
        catch (const std::regex_error& error)
        {
            LogEngineMessage(FormatString("Bad pattern \"%s\" in %s: %s", line.c_str(), listFile.c_str(), error.what()));
        }
    }
}
}

void CShoalmereApp::InitOceanWave()
{
    Ogre::SceneNode* sand = sceneManager->getSceneNode("Sand01");
    AddParameterLink("Wave.CoastMoveNoise.Strength", [this](float strength) {
        m_CoastNoise.m_Strength = Ogre::Vector3(0.0f, 0.0f, strength);
        m_CoastNoise.m_Signed = true;
        m_CoastNoise.m_EnabledZ = std::fabs(strength) > kSmallestStrength;
    });
    AddParameterLink("Wave.CoastMoveNoise.Frequency", [this](float frequency) {
        m_CoastNoise.m_Frequency.z = frequency;
        m_CoastNoise.m_Frequency.x = 0.0f;
    });
    m_Wave.SetCoastNode(sand);
    m_Wave.AddToTuningControl("Wave.", tuning, sceneManager);
    std::vector<Ogre::Entity*> templates;
    for (const char* name : {"Foam01", "Foam02", "Foam03", "Foam04"})
        templates.push_back(sceneManager->getEntity(name));
    SetUpFoam(m_Wave, "OceanWave", {FormatString("Foam %02i", 1), FormatString("Foam %02i", 2)}, templates);
    m_Wave.MakeSlotsForOneFall();
    m_Wave.SetDummies(sand, sceneManager->getSceneNode("Dummy_foam11"));
}

void CShoalmereApp::InitWavePieces()
{
    Ogre::SceneNode* sand = sceneManager->getSceneNode("Sand01");
    m_WavePieces.AddToTuningControl("WavePieces.", tuning, sceneManager);
    std::vector<Ogre::Entity*> templates;
    const std::regex pieceName = MakeTextRegex("Foam_piece\\d\\d");
    for (Ogre::Node* child : sceneManager->getRootSceneNode()->getChildren())
    {
        auto* node = static_cast<Ogre::SceneNode*>(child);
        if (std::regex_match(node->getName(), pieceName) && node->numAttachedObjects() > 0)
        {
            if (auto* entity = dynamic_cast<Ogre::Entity*>(node->getAttachedObject(0)))
                templates.push_back(entity);
        }
    }
    SetUpFoam(m_WavePieces, "OceanFoam", {"Foam_piece 01", "Foam_piece 01"}, templates);
    m_WavePieces.MakeSlotsForOneFall();
    m_WavePieces.SetDummies(sand, sceneManager->getSceneNode("Dummy_foam11"));
}

void CShoalmereApp::SetUpFoam(Shoalmere3D::OceanWave& wave, const std::string& materialName,
                              const std::vector<std::string>& textureMaterials,
                              const std::vector<Ogre::Entity*>& templates)
{
    CloneMaterial("Wave", materialName, Ogre::RGN_DEFAULT);
    ReapplyCloneProperties("Wave", materialName);
    Ogre::Pass* pass = FirstPass(*FindMaterial(materialName));
    for (const std::string& source : textureMaterials)
        pass->createTextureUnitState(FirstPass(*FindMaterial(source))->getTextureUnitState(0)->getTextureName(), 0);
    Shoalmere3D::FoamBatches& foam = wave.Foam();
    foam.SetMaterialName(materialName);
    foam.SetTemplates(templates);
    foam.SetNode(sceneManager->getSceneNode("Sand01"));
}

void CShoalmereApp::InitFoamPostObject()
{
    Ogre::SubEntity* surface = sceneManager->getEntity("Foam_post01")->getSubEntity(0);
    const Ogre::MaterialPtr own = surface->getMaterial();
    const std::string name = own->getName() + "_clone";
    CloneMaterial("Foam", name, Ogre::RGN_DEFAULT);
    ReapplyCloneProperties("Foam", name);
    const Ogre::MaterialPtr clone = FindMaterial(name);
    Ogre::Pass* pass = FirstPass(*clone);
    pass->setDepthWriteEnabled(false);
    const Ogre::Pass* ownPass = FirstPass(*own);
    if (ownPass->getNumTextureUnitStates() >= 2 && pass->getNumTextureUnitStates() >= 3)
    {
        const std::string first = ownPass->getTextureUnitState(0)->getTextureName();
        const std::string second = ownPass->getTextureUnitState(1)->getTextureName();
        pass->getTextureUnitState(0)->setTextureName(first);
        pass->getTextureUnitState(1)->setTextureName(first);
        pass->getTextureUnitState(2)->setTextureName(second);
    }
    m_FoamPostMaterial = clone;
    surface->setMaterial(clone);

    GetParameter("FoamPost.DepthBias", -2e-6f);
    AddParameterLink("FoamPost.DepthBias", [this](float bias) { SetMaterialDepthBias(m_FoamPostMaterial, bias); });
    const std::string layer = "FoamPost.Material.";
    AddParameterLink(layer + "Layer1.Tile", layer + "Layer2.Tile", [this](float first, float second) {
        SetNamedConstantIfExists(VertexParameters(m_FoamPostMaterial), "FoamTiles",
                                 Ogre::Vector4(first, second, 0.0f, 0.0f));
    });
    AddParameterLink(layer + "Layer1.MoveSpeed.x", layer + "Layer1.MoveSpeed.y", layer + "Layer2.MoveSpeed.x",
                     layer + "Layer2.MoveSpeed.y", [this](float x1, float y1, float x2, float y2) {
                         SetNamedConstantIfExists(VertexParameters(m_FoamPostMaterial), "FoamMoveSpeed",
                                                  Ogre::Vector4(x1, y1, x2, y2));
                     });
    AddParameterLink(layer + "Transparence", [this](float transparence) {
        SetNamedConstantIfExists(VertexParameters(m_FoamPostMaterial), "FoamTransparence",
                                 Ogre::Vector4(transparence));
    });
}

void CShoalmereApp::UpdateFoamPostTime(float step)
{
    m_FoamPostTime += step;
    // The foam layer starts again with every rise of the main wave.
    if (m_Wave.RiseStarted())
        m_FoamPostTime = 0.0f;
    if (m_FoamPostMaterial)
        SetNamedConstantIfExists(VertexParameters(m_FoamPostMaterial), "Time", Ogre::Vector4(m_FoamPostTime));
}

void CShoalmereApp::InitBottom()
{
    Ogre::SceneNode* bottom = sceneManager->getSceneNode("Bottom01");
    GetParameter("Bottom01.DepthBias", -4e-6f);
    AddParameterLink("Bottom01.DepthBias", [bottom](float bias) { SetDepthBiasRecursive(bottom, bias); });

    CloneMaterial("Caustic", "Bottom 01_caustic", Ogre::RGN_DEFAULT);
    ReapplyCloneProperties("Bottom 01", "Bottom 01_caustic");
    const Ogre::MaterialPtr frames = FindMaterial("Caustic 01");
    m_CausticMaterial = FindMaterial("Bottom 01_caustic");
    const Ogre::Pass* framesPass = FindFirstPass(frames);
    Ogre::Pass* causticPass = FindFirstPass(m_CausticMaterial);
    if (framesPass && causticPass && framesPass->getNumTextureUnitStates() > 0)
    {
        if (Ogre::TextureUnitState* projection = causticPass->getTextureUnitState("Projection"))
            AnimateFrames(*projection, FramesOf(*framesPass->getTextureUnitState(0)),
                          tuning.GetParameter("Bottom01.Caustic.AnimationFPS", 0.0f).Value);
    }
    Ogre::Entity* floor = sceneManager->getEntity("Bottom01");
    if (m_CausticMaterial)
        floor->getSubEntity(0)->setMaterial(m_CausticMaterial);
    // Seen only through the water, whose refraction pass draws them.
    floor->setVisible(false);
    sceneManager->getEntity("Bottom02")->setVisible(false);
    AddParameterLink("Bottom01.Caustic.Tile", "Bottom01.Caustic.Bright", [this](float tile, float bright) {
        SetNamedConstantIfExists(VertexParameters(m_CausticMaterial), "CausticParameters",
                                 Ogre::Vector4(tile, bright, 0.0f, 0.0f));
    });
}

void CShoalmereApp::UpdateWaterMotion()
{
    struct Speeds
    {
        float bump;
        float caustic;
    };
    // Read by the first scene of this class in the process, kept for every later one.
    static const Speeds speeds{tuning.GetParameter("Wave.BumpSpeed", 0.0f).Value,
                               tuning.GetParameter("Bottom01.Caustic.MoveSpeed", 0.0f).Value};

    const Shoalmere3D::WaveShape shape = Shoalmere3D::ShapeAt(m_Wave.GetPhase(), m_Wave.HoldTime());
    m_Wave.SetPhase(shape.phase);
    const bool moving = shape.phase != Shoalmere3D::WavePhase::Holding;
    m_Water.GetWaterSurface().SetBumpSpeed(0, moving ? Ogre::Vector2(-speeds.bump * shape.slope, 0.0f)
                                                     : Ogre::Vector2::ZERO);
    m_CausticOffset += CGlobalTimer::getSingleton().delta * speeds.caustic * shape.slope;
    SetNamedConstantIfExists(VertexParameters(m_CausticMaterial), "CausticMove",
                             Ogre::Vector4(0.0f, m_CausticOffset, 0.0f, 0.0f));
}

void CShoalmereApp::InitBump()
{
    for (const char* kind : {"Shell", "Sand"})
    {
        std::string material = FormatString("Bump_%s 01_%s01", kind, kind);
        if (!FindMaterial(material))
            material = FormatString("Bump_%s 01", kind);
        AddParameterLink(FormatString("BumpMaterials.%s.SpecularLevel", kind),
                         FormatString("BumpMaterials.%s.SpecularPower", kind),
                         [this, material](float level, float power) { SetBumpSpecular(material, level, power); });
    }
    const Ogre::MaterialPtr glass = FindMaterial("Bump_Glass 01");
    if (!glass)
        return;
    Ogre::Pass* pass = FirstPass(*glass);
    if (pass->getNumTextureUnitStates() < 3)
        pass->createTextureUnitState("Environment.dds", 0);
    AddParameterLink("BumpMaterials.Glass.SpecularLevel", "BumpMaterials.Glass.SpecularPower",
                     "BumpMaterials.Glass.FresnelPow",
                     [this](float level, float power, float fresnel) { SetGlassSpecular(level, power, fresnel); });
}

namespace
{
void SetSpecularConstants(Ogre::Pass& pass, const Ogre::Vector4& parameters, const Ogre::Light& light)
{
    const Ogre::GpuProgramParametersSharedPtr fragment = pass.getFragmentProgramParameters();
    SetNamedConstantIfExists(fragment, "specularParameters", parameters);
    SetNamedConstantIfExists(fragment, "lightMaterialSpecular",
                             pass.getSpecular() * light.getSpecularColour() * kSpecularBoost);
}
}

void CShoalmereApp::SetBumpSpecular(const std::string& materialName, float level, float power)
{
    Ogre::Pass* pass = FindFirstPass(FindMaterial(materialName));
    if (!pass || !pass->hasFragmentProgram())
        return;
    SetSpecularConstants(*pass, Ogre::Vector4(level, power, 0.0f, 0.0f), *sceneManager->getLight("Direct01"));
}

void CShoalmereApp::SetGlassSpecular(float level, float power, float fresnelPower)
{
    Ogre::Pass* pass = FindFirstPass(FindMaterial("Bump_Glass 01"));
    if (!pass || !pass->hasFragmentProgram())
        return;
    SetSpecularConstants(*pass, Ogre::Vector4(level, power, fresnelPower, 0.0f), *sceneManager->getLight("Direct01"));
}

void CShoalmereApp::InitSkybox()
{
    if (sceneManager->hasEntity("Sky01"))
    {
        Ogre::Pass* pass = sceneManager->getEntity("Sky01")->getSubEntity(0)->getTechnique()->getPass(0);
        pass->setFog(true, Ogre::FOG_NONE, Ogre::ColourValue::White, 0.001f, 0.0f, 1.0f);
        if (Ogre::TextureUnitState* sky = pass->getNumTextureUnitStates() > 0 ? pass->getTextureUnitState(0) : nullptr)
            AddParameterLink("Skybox.RotationSpeed", [sky](float speed) { sky->setScrollAnimation(-speed, 0.0f); });
    }
    if (sceneManager->hasEntity("Sun01"))
    {
        Ogre::Pass* pass = sceneManager->getEntity("Sun01")->getSubEntity(0)->getTechnique()->getPass(0);
        pass->setSeparateSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE, Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
    }
}

void CShoalmereApp::InitWater()
{
    Ogre::Entity* water = sceneManager->getEntity("Water01");
    m_WaterMaterial = water->getSubEntity(0)->getMaterial();
    Ogre::TextureUnitState* bump = FirstPass(*m_WaterMaterial)->getTextureUnitState("Bump");
    if (bump)
        AnimateFrames(*bump, FramesOf(*bump), tuning.GetParameter("Water.Bump.TexAnimFPS", 0.0f).Value);

    m_Water.GetWaterSurface().CloneMaterial("ShoalmereWater");
    m_Water.quality = m_WaterQuality == 1 || m_WaterQuality == 2 ? m_WaterQuality : 0;
    m_Water.waterEntity = water;
    m_Water.simpleWaterEntity = water;
    m_Water.UpdateWaterPlane();
    m_Water.environmentTexture = Ogre::TextureManager::getSingleton().load(
        "Environment.dds", Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_2D, Ogre::MIP_DEFAULT, 1.0f);
    m_Water.Initialize(sceneManager, tuning, "Water");

    if (m_WaterQuality != 0 && m_Water.quality != 0)
    {
        ForEachListedEntity("UnderwaterObjects.txt", sceneManager,
                            [this](Ogre::Entity* entity) { m_Water.AddRefractedObject(entity); });
        // The surface never mirrors itself.
        ForEachListedEntity("AbovewaterObjects.txt", sceneManager, [this, water](Ogre::Entity* entity) {
            if (entity != water)
                m_Water.AddReflectedObject(entity);
        });
    }

    Ogre::TextureUnitState* surfaceBump = FirstPass(*water->getSubEntity(0)->getMaterial())->getTextureUnitState("Bump");
    if (surfaceBump && bump)
        *surfaceBump = *bump;
}

void CShoalmereApp::UpdateWaterPasses()
{
    if (m_Water.quality != 0)
    {
        m_Water.GetWaterSurface().camera = camera;
        if (m_Water.GetReflectionTexture())
            m_Water.RenderReflection(camera);
        if (m_Water.GetRefractionTexture())
            m_Water.RenderRefraction(camera);
    }
    if (m_WaterQuality != 0)
        m_Water.Update();
}

void CShoalmereApp::InitSandShadow()
{
    const char* const shadow = "Snad_Shadow 01_Sand_Shadow01";
    if (FindMaterial(shadow))
        CloneMaterial("Lightmap-SB", shadow, Ogre::RGN_DEFAULT);
    if (const Ogre::MaterialPtr material = FindMaterial(shadow))
    {
        Ogre::Pass* pass = FirstPass(*material);
        pass->setSeparateSceneBlending(Ogre::SBF_DEST_COLOUR, Ogre::SBF_SOURCE_COLOUR, Ogre::SBF_DEST_COLOUR,
                                       Ogre::SBF_SOURCE_COLOUR);
        pass->setDepthCheckEnabled(false);
        pass->setDepthWriteEnabled(false);
        if (sceneManager->hasEntity("Sand_Shadow01"))
            sceneManager->getEntity("Sand_Shadow01")->setRenderQueueGroup(kSandShadowRenderQueueGroup);
    }
    CloneMaterial("Diffuse", "Bump_Sand 01", Ogre::RGN_DEFAULT);
}
