// The globe's lighting and scattering effects: the constants they derive
// from the tuning values, where they write them, and the ring of fog colours
// around the horizon.
#include "Orbelline/Lighting/LightingEffect.h"
#include "Orbelline/Lighting/ScatteringEffect.h"
#include "ShadingConstants.h"
#include "ShadingGlobeScene.h"

#include <MaterialCloning.h>

#include <OgreMaterialManager.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

using Orbelline3D::CLightingEffect;
using Orbelline3D::CScatteringEffect;

namespace
{
const float kRadius = ShadingGlobeScene::kRadius;

void ExpectVector(const std::vector<float>& expected, const std::vector<float>& seen, float tolerance,
                  const std::string& what)
{
    ASSERT_GE(seen.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(expected[i], seen[i], tolerance) << what << "[" << i << "]";
}

Ogre::MaterialPtr Clone(const std::string& source, const std::string& name)
{
    EXPECT_TRUE(CloneMaterialDefaultGroup(source, name)) << source;
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name);
    material->load();
    return material;
}

// The fog ring's steps with the default parameters, written out apart from
// the effect: the reference ray, then per sector the samples along the ray
// to the horizon point and the two phase functions.
struct RingModel
{
    float radius = kRadius;
    float observer = kRadius * 1.01f;
    float inner = kRadius * 0.95f;
    float outer = kRadius * 1.2f;
    float depthR = 0.25f;
    float depthM = 0.1f;
    float kr = 0.0025f;
    float km = 0.001f;
    float eSun = 30.0f;
    float g = -0.95f;
    float exponent = 0.5f;
    std::array<float, 3> waveLengths{0.65f, 0.57f, 0.475f};

    static float P(float c)
    {
        const float x = 1.0f - c;
        return (((5.25f * x - 6.80f) * x + 3.83f) * x + 0.459f) * x - 0.00287f;
    }
    float SR(float c) const { return depthR * std::exp(std::pow(std::fabs(P(c)), exponent)); }
    float SM(float c) const { return depthM * std::exp(std::pow(std::fabs(P(c)), 0.75f)); }

    static float Near(const Ogre::Vector3& from, const Ogre::Vector3& ray, float r, float* far = nullptr)
    {
        const float b = 2.0f * from.dotProduct(ray);
        const float c = from.squaredLength() - r * r;
        const float root = std::sqrt(std::max(b * b - 4.0f * c, 0.0f));
        if (far)
            *far = (-b + root) / 2.0f;
        return (-b - root) / 2.0f;
    }

    std::vector<std::array<float, 3>> Ring(const Ogre::Vector3& camera, const Ogre::Vector3& light, int sectors) const
    {
        const float scale = 1.0f / (outer - inner);
        // The reference ray.
        const Ogre::Vector3 c(1.5f * outer, 0, 0);
        const float a = std::acos(observer / (1.5f * outer));
        const Ogre::Vector3 t = Ogre::Vector3(std::cos(a), 0, -std::sin(a)) * observer;
        const Ogre::Vector3 r = (t - c).normalisedCopy();
        float far = 0.0f;
        const float near = Near(c, r, outer, &far);
        const Ogre::Vector3 s = c + r * near;
        const float startAngle = s.dotProduct(r) / outer;
        const float offsetR = std::exp(-1.0f / depthR) * SR(startAngle);
        const float offsetM = std::exp(-1.0f / depthM) * SM(startAngle);
        const float length = (far - near) / 9.0f;
        float height[9], dR[9], dM[9], camR[9], camM[9];
        for (int k = 0; k < 9; ++k)
        {
            const Ogre::Vector3 point = s + r * length * (k + 0.5f);
            height[k] = point.length();
            dR[k] = std::exp((inner - height[k]) * scale / depthR);
            dM[k] = std::exp((inner - height[k]) * scale / depthM);
            camR[k] = SR(r.dotProduct(point) / height[k]);
            camM[k] = SM(r.dotProduct(point) / height[k]);
        }

        Ogre::Vector3 axis = camera.crossProduct(Ogre::Vector3::UNIT_X);
        if (axis.squaredLength() < 1e-12f)
            axis = camera.crossProduct(Ogre::Vector3::UNIT_Y);
        axis.normalise();
        const Ogre::Vector3 view = camera.normalisedCopy();
        const Ogre::Vector3 horizon =
            (Ogre::Quaternion(Ogre::Radian(std::acos(observer / camera.length())), axis) * view) * observer;
        std::vector<std::array<float, 3>> colours;
        for (int i = 0; i < sectors; ++i)
        {
            const Ogre::Vector3 p = Ogre::Quaternion(Ogre::Degree(-i * 360.0f / sectors), view) * horizon;
            const Ogre::Vector3 ray = (p - camera).normalisedCopy();
            const Ogre::Vector3 start = camera + ray * Near(camera, ray, outer);
            std::array<float, 3> rayleigh{}, mie{};
            for (int k = 0; k < 9; ++k)
            {
                const Ogre::Vector3 point = start + ray * length * (k + 0.5f);
                const float lightAngle = light.dotProduct(point) / height[k];
                const float scatterR = (SR(lightAngle) + camR[k]) * dR[k] + offsetR;
                const float scatterM = (SM(lightAngle) + camM[k]) * dM[k] + offsetM;
                for (int col = 0; col < 3; ++col)
                {
                    const float w = waveLengths[col];
                    const float attenuation = 12.566371f * (kr / (w * w * w * w) + km);
                    rayleigh[col] += std::exp(-attenuation * scatterR) * length * scale * dR[k];
                    mie[col] += std::exp(-attenuation * scatterM) * length * scale * dM[k];
                }
            }
            const float cosine = light.dotProduct(camera - p) / (camera - p).length();
            const float phaseR = 0.75f * (1.0f + cosine * cosine);
            const float phaseM = 1.5f * ((1.0f - g * g) / (2.0f + g * g)) * (1.0f + cosine * cosine) /
                                 std::pow(1.0f + g * g - 2.0f * g * cosine, 1.5f);
            std::array<float, 3> colour{};
            for (int col = 0; col < 3; ++col)
            {
                const float w = waveLengths[col];
                colour[col] = std::clamp(phaseR * rayleigh[col] * kr * eSun / (w * w * w * w) +
                                             phaseM * mie[col] * km * eSun,
                                         0.0f, 1.0f);
            }
            colours.push_back(colour);
        }
        return colours;
    }
};

class ScatteringModelTest : public ::testing::Test
{
protected:
    ScatteringModelTest() { m_Tuning.GetParameter("OrbellineRadius", kRadius); }

    TuningControl m_Tuning;
};
}

// The view's angle contortion from its tuned angle, kept within 0..90 degrees.
TEST(LightingEffectTest, TheAngleContortionFollowsItsAngleWithinARightAngle)
{
    const struct
    {
        float degrees;
        Ogre::Vector3 expected;
    } cases[] = {{45.0f, {0.70710677f, 0.70710677f, 0.29289323f}},
                 {-10.0f, {0.0f, 1.0f, 0.0f}},
                 {120.0f, {1.0f, 0.0f, 1.0f}}};
    for (const auto& c : cases)
    {
        const Ogre::Vector3 seen = CLightingEffect::AngleContortion(c.degrees);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(c.expected[i], seen[i], 1e-6f) << c.degrees << " degrees, component " << i;
    }
}

TEST_F(ScatteringModelTest, TheSectorCountIsTruncatedAndKeptWithinOneToAHundred)
{
    CScatteringEffect effect(nullptr, &m_Tuning);
    EXPECT_EQ(100, effect.GetSectorCount()) << "the default";
    for (const auto& [value, expected] : {std::pair{0.0f, 1}, {-3.0f, 1}, {250.0f, 100}, {7.9f, 7}})
    {
        m_Tuning.SetParameter("Atmosphere.Scattering.Objects.FogSectors", value);
        EXPECT_EQ(expected, effect.GetSectorCount()) << value;
        EXPECT_EQ(static_cast<size_t>(expected), effect.m_fogSectorColors.size()) << value;
    }
}

TEST_F(ScatteringModelTest, TheBlocksHoldTheAtmospheresAndTheObjectsRadii)
{
    CScatteringEffect effect(nullptr, &m_Tuning);
    const CScatteringEffect::ScatteringConstants& atmosphere = effect.GetAtmosphereBlock();
    EXPECT_NEAR(1.0f / (1.2f * kRadius), atmosphere[8], 1e-10f);
    EXPECT_NEAR((1.2f * kRadius) * (1.2f * kRadius), atmosphere[9], 1.0f);
    EXPECT_NEAR(0.95f * kRadius, atmosphere[10], 1e-2f);
    EXPECT_NEAR((0.95f * kRadius) * (0.95f * kRadius), atmosphere[11], 1.0f);
    EXPECT_NEAR(kRadius, effect.GetObjectsBlock()[10], 1e-2f);
    EXPECT_NEAR(1.2f * kRadius, 1.0f / effect.GetObjectsBlock()[8], 1e-1f);

    // Night fog reaches both blocks; a flattened shell after the next update.
    m_Tuning.SetParameter("Atmosphere.Scattering.Objects.NightFogReduceFactor", 0.25f);
    EXPECT_EQ(0.25f, atmosphere[25]);
    EXPECT_EQ(0.25f, effect.GetObjectsBlock()[25]);
    effect.SetHeightReduction(0.5f);
    effect.UpdateParameters();
    EXPECT_NEAR(1.1f * kRadius, 1.0f / atmosphere[8], 1e-1f);
}

// The horizon point lies on the observer's sphere, also for a camera on the
// X axis, and the ring matches the model's steps worked out apart at three
// cameras; without a sun node the sun stands on +Y.
TEST_F(ScatteringModelTest, TheFogRingFollowsTheModelAtThreeCameras)
{
    ShadingGlobeScene::Sun sun;
    CScatteringEffect effect(&sun, &m_Tuning);
    const RingModel model;
    const Ogre::Vector3 cameras[] = {{3.0f * kRadius, 0.0f, 0.0f},
                                     {0.0f, -3.0f * kRadius, 0.0f},
                                     {1.1f * kRadius, 1.4f * kRadius, -0.9f * kRadius}};
    for (const Ogre::Vector3& camera : cameras)
    {
        effect.m_cameraPosition = camera;
        effect.ComputeFogColor();
        EXPECT_NEAR(model.observer, effect.m_horizonPoint.length(), 0.5f) << camera;
        EXPECT_FALSE(std::isnan(effect.m_horizonPoint.x)) << camera;
        const auto expected = model.Ring(camera, Ogre::Vector3::UNIT_Y, 100);
        ASSERT_EQ(expected.size(), effect.m_fogSectorColors.size());
        for (size_t sector = 0; sector < expected.size(); ++sector)
            for (int c = 0; c < 3; ++c)
            {
                EXPECT_NEAR(expected[sector][c], effect.m_fogSectorColors[sector][c], 1e-5f)
                    << camera << " sector " << sector << " channel " << c;
                EXPECT_GE(effect.m_fogSectorColors[sector][c], 0.0f);
                EXPECT_LE(effect.m_fogSectorColors[sector][c], 1.0f);
            }
    }
}

TEST_F(ScatteringModelTest, ASunWithoutNodeLightsTheRingFromAbove)
{
    ShadingGlobeScene::Sun sun;
    CScatteringEffect effect(&sun, &m_Tuning);
    effect.m_cameraPosition = {0.0f, -3.0f * kRadius, kRadius};
    effect.ComputeFogColor();
    const std::vector<Ogre::ColourValue> withoutNode = effect.m_fogSectorColors;

    Ogre::SceneNode node(nullptr, "SunAbove");
    node.setPosition(0.0f, Orbelline3D::CSun::kDistance, 0.0f);
    sun.SetNode(&node);
    effect.ComputeFogColor();
    EXPECT_EQ(withoutNode, effect.m_fogSectorColors);

    node.setPosition(Orbelline3D::CSun::kDistance, 0.0f, 0.0f);
    effect.ComputeFogColor();
    EXPECT_NE(withoutNode, effect.m_fogSectorColors) << "the ring follows the sun";
}

// Registration writes every constant the programs declare, in the programs
// that declare them, once per material.
TEST(LightingEffectTest, RegisteredMaterialsGetTheConstantsTheirProgramsDeclare)
{
    ShadingGlobeScene* scene = nullptr;
    const auto harness = LoadShadingGlobe(scene, 64);
    ASSERT_TRUE(harness->Load()) << ::testing::PrintToString(harness->Log().Lines());
    harness->Frame();

    scene->tuning.GetParameter("Atmosphere.Lighting.FogNightAmbientColor.r", 0.3f);
    CLightingEffect lighting(&scene->tuning);
    Ogre::MaterialPtr dayNight = Clone("DiffuseDayNight", "LightingTest/DayNight");
    lighting.AddMaterial(dayNight);
    lighting.AddMaterial(dayNight);
    EXPECT_EQ(1u, lighting.GetMaterials().size());
    ExpectVector({0.70710677f, 0.70710677f, 0.29289323f}, ConstantOf(FragmentOf(dayNight), "v3AngleContortionColor"),
                 1e-6f, "v3AngleContortionColor");
    ExpectVector({0.3f, 0.0f, 0.0f, 1.0f}, ConstantOf(FragmentOf(dayNight), "v4FogNightAmbientColor"), 1e-6f,
                 "the fog's night ambient, alpha 1");
    ExpectVector({0.9f, 0.9f, 0.9f}, ConstantOf(FragmentOf(dayNight), "v4DayAmbientColor"), 1e-6f, "day ambient");

    // A change rewrites every registered material; a removed one keeps its values.
    Ogre::MaterialPtr fragmentOnly = Clone("DiffuseDayNight", "LightingTest/FragmentOnly");
    fragmentOnly->getTechnique(0)->getPass(0)->setVertexProgram("");
    fragmentOnly->load();
    lighting.AddMaterial(fragmentOnly);
    lighting.RemoveMaterial(dayNight);
    scene->tuning.SetParameter("Atmosphere.FakeScattering.AngleContortionAtmosphere", 120.0f);
    ExpectVector({1.0f, 0.0f, 1.0f}, ConstantOf(FragmentOf(fragmentOnly), "v3AngleContortionColor"), 1e-6f,
                 "fragment-only material");
    EXPECT_FALSE(fragmentOnly->getTechnique(0)->getPass(0)->hasVertexProgram());
    ExpectVector({0.70710677f, 0.70710677f, 0.29289323f}, ConstantOf(FragmentOf(dayNight), "v3AngleContortionColor"),
                 1e-6f, "after its removal");
}

// The objects' and the shell's blocks reach their materials' vertex
// programs through the locations cached at registration.
TEST(ScatteringEffectTest, RegisteredMaterialsGetTheirBlocksConstants)
{
    ShadingGlobeScene* scene = nullptr;
    const auto harness = LoadShadingGlobe(scene, 64);
    ASSERT_TRUE(harness->Load()) << ::testing::PrintToString(harness->Log().Lines());
    harness->Frame();

    CScatteringEffect scattering(&scene->sun, &scene->tuning);
    Ogre::MaterialPtr shell = Ogre::MaterialManager::getSingleton().getByName("ScatteringAtmosphere", Ogre::RGN_AUTODETECT);
    shell->load();
    scattering.AddAtmosphereMaterial(shell);
    const float outer = 1.2f * kRadius;
    const float inner = 0.95f * kRadius;
    ExpectVector({1.0f / outer, outer * outer, inner, inner * inner}, ConstantOf(VertexOf(shell), "v4RadiusValues"),
                 1e-2f, "the shell's radii");
    const float g = -0.95f;
    EXPECT_NEAR((1 - g * g) * 1.5f / (g * g + 2), ScalarOf(ConstantOf(VertexOf(shell), "gtemp")), 1e-6f);
    EXPECT_NEAR(2 * g, ScalarOf(ConstantOf(VertexOf(shell), "two_g")), 1e-6f);
    EXPECT_NEAR(g * g + 1, ScalarOf(ConstantOf(VertexOf(shell), "g2_add1")), 1e-6f);
    for (const char* constant : CScatteringEffect::kConstantNames)
        EXPECT_FALSE(ConstantOf(VertexOf(shell), constant).empty()) << "the shell uses " << constant;

    Ogre::MaterialPtr objects = Clone("DiffuseScattering", "ScatteringTest/Objects");
    scattering.AddMaterial(objects);
    scattering.AddMaterial(objects);
    EXPECT_EQ(1u, scattering.GetObjectMaterials().size());
    EXPECT_NEAR(kRadius, ConstantOf(VertexOf(objects), "v4RadiusValues").at(2), 1e-2f) << "objects start at R";
    scattering.RemoveMaterial(shell);
    EXPECT_EQ(1u, scattering.GetAtmosphereMaterials().size()) << "the shell is not an object";

    scene->tuning.SetParameter("Atmosphere.Scattering.ESun", 15.0f);
    EXPECT_NEAR(0.015f, ScalarOf(ConstantOf(VertexOf(objects), "KmESun")), 1e-7f) << "a change rewrites the objects";
    EXPECT_NEAR(0.015f, ScalarOf(ConstantOf(VertexOf(shell), "KmESun")), 1e-7f) << "and the shell";
}
