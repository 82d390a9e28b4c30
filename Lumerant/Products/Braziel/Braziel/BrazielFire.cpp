// The fireside's flames, fire particles, cracks and sparks.
#include "Braziel/Braziel/Braziel.h"

#include "Braziel/Particles/FiresideClocks.h"
#include "Braziel/Particles/ParticleSystem.h"
#include "Braziel/Particles/Smoke.h"

#include <CTuningControlListener.h>
#include <RandomGenerators.h>
#include <SceneGraphUtil.h>
#include <TruncateToInt.h>
#include <util.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>

using Braziel3D::FiresideClocks;
using Braziel3D::ParticleSystem;
using Braziel3D::Smoke;
using Braziel3D::SparkPulse;

namespace
{
const char* const kFire = "Particles.Fire1.";
const char* const kSpark = "Particles.Sparkle1.";
const char* const kCrack = "Particles.Crack.";
const char* const kFireTexture = "Fireparticle.png";
const int kFireParticleSize = 15;
const float kFireParticlesPerSecond = 10.0f;

// Advances step by 0.1 s until 60 s have gone, counted down in single
// precision as the scene always has: 601 steps.
template <typename Step>
void WarmUp(Step step)
{
    for (float left = 60.0f; left > 0.0f; left -= 0.1f)
        step(0.1f);
}

// A count from a tuned value, truncated; nothing for a negative one.
unsigned CountOf(float value)
{
    return static_cast<unsigned>(std::max(0, TruncateToInt(value)));
}

// The tuned values of one particle prefix.
class ParticleTuning
{
public:
    ParticleTuning(const CTuningControlListener& tuning, const std::string& prefix)
        : m_Tuning(tuning)
        , m_Prefix(prefix)
    {
    }

    float Value(const char* name) const { return m_Tuning.GetParameter(m_Prefix + name, 0.0f); }
    Ogre::Vector3 Vector(const char* name) const
    {
        const std::string base = m_Prefix + name;
        return Ogre::Vector3(m_Tuning.GetParameter(base + "X", 0.0f), m_Tuning.GetParameter(base + "Y", 0.0f),
                             m_Tuning.GetParameter(base + "Z", 0.0f));
    }
    // Room for the most particles that can live at once.
    unsigned Capacity() const
    {
        return CountOf((Value("ParticlesPerSecond") + Value("NoiseParticlesPerSecond")) *
                       (Value("LiveTime") + Value("NoiseLiveTime")));
    }
    // The continuous emission of the fire and the sparks: motion, times,
    // room, rate, size, their spreads and the Perlin wobble.
    void ApplyEmission(ParticleSystem& system) const
    {
        system.m_vStartVelocity = Vector("StartVel");
        system.m_vGravity = Vector("Gravity");
        system.m_bReduceInTime = Value("ReduceinTime") > 0.0f;
        system.m_fHideTime = Value("HideTime");
        system.m_fBirthTime = Value("BirthTime");
        system.m_fLiveTime = Value("LiveTime");
        system.m_fLiveTimeNoise = Value("NoiseLiveTime");
        system.SetMaxParticles(Capacity());
        system.SetParticlesPerSecond(Value("ParticlesPerSecond"));
        system.m_nParticleSize = TruncateToInt(Value("ParticleSize"));
        system.m_fParticlesPerSecondNoise = Value("NoiseParticlesPerSecond");
        system.m_fParticleSizeNoise = Value("NoiseParticleSize");
        system.m_vPositionNoise = Vector("NoiseStartPos");
        system.m_vStartVelocityNoise = Vector("NoiseStartVel");
        system.m_bPerlinNoise = true;
        system.m_vPerlinAmplitude = Vector("PerlinNoiseAmplitude");
        system.m_vPerlinFrequency = Vector("PerlinNoiseFreq");
    }

private:
    const CTuningControlListener& m_Tuning;
    std::string m_Prefix;
};
}

void Braziel::InitFlames()
{
    const Ogre::ColourValue colour(GetParameter("TFactorR", 0.0f) / 255.0f, GetParameter("TFactorG", 0.0f) / 255.0f,
                                   GetParameter("TFactorB", 0.0f) / 255.0f, 1.0f);
    const struct
    {
        Braziel3D::CFlameSet& set;
        const char* entities;
        const char* materials;
        const char* prefix;
    } sets[] = {{m_SmallFlames, "Flamesmall\\d\\d", "Flamesmall \\d\\d", "Flames.Small."},
                {m_BigFlames, "Flamebig\\d\\d", "Flamebig \\d\\d", "Flames.Big."}};
    for (const auto& entry : sets)
    {
        const ParticleTuning tuned(*this, entry.prefix);
        Braziel3D::CFlameSet& flames = entry.set;
        flames.Init(sceneManager, entry.entities, entry.materials, colour);
        flames.m_fLifeTimeMin = tuned.Value("LifeTimeMin");
        flames.m_fLifeTimeMax = tuned.Value("LifeTimeMax");
        flames.m_fShowTimeMin = tuned.Value("ShowTimeMin");
        flames.m_fShowTimeMax = tuned.Value("ShowTimeMax");
        flames.m_fHideTimeMin = tuned.Value("HideTimeMin");
        flames.m_fHideTimeMax = tuned.Value("HideTimeMax");
        flames.SetMapAnimationFPS(TruncateToInt(tuned.Value("MapAnimationFPSMin")),
                                  TruncateToInt(tuned.Value("MapAnimationFPSMax")));
        flames.SetNumSimultaneousFlames(TruncateToInt(tuned.Value("NumSimultaneousFlamesMin")),
                                        TruncateToInt(tuned.Value("NumSimultaneousFlamesMax")));
        flames.m_fScalingNoiseAmplitude = tuned.Value("ScalingNoiseAmplitude");
        flames.m_fScalingNoiseFrequency = tuned.Value("ScalingNoiseFrequency");
        flames.m_fStartScale = tuned.Value("StartScale");
        flames.SetRotationNoise(tuned.Value("RotationNoiseFrequency"), tuned.Value("RotationNoiseScale"),
                                tuned.Value("RotationNoiseSeed"), tuned.Value("RotationNoiseAmplitudeX"),
                                tuned.Value("RotationNoiseAmplitudeY"), tuned.Value("RotationNoiseAmplitudeZ"));
        WarmUp([&flames](float dt) { flames.Update(dt); });
    }
}

void Braziel::InitParticles()
{
    const ParticleTuning fireTuning(*this, kFire);
    const Ogre::Vector3 sparkle = sceneManager->getSceneNode("Dummy_sparcle01")->getPosition();
    m_Fire = std::make_unique<ParticleSystem>(sceneManager, kFireTexture, kFireParticleSize, kFireParticlesPerSecond,
                                              sparkle, Ogre::Vector3::ZERO, Ogre::Vector3::ZERO,
                                              fireTuning.Value("LiveTime"), fireTuning.Value("BirthTime"),
                                              fireTuning.Value("HideTime"), false);
    fireTuning.ApplyEmission(*m_Fire);
    m_Fire->m_nAngleRange = 360;
    m_Fire->Restart();

    // The sparks take their settings at their first burst.
    const ParticleTuning sparkTuning(*this, kSpark);
    const Ogre::Vector3 smoke = sceneManager->getSceneNode("Dummy_smoke01")->getPosition();
    for (int i = 0; i < FiresideClocks::kSparks; ++i)
    {
        m_Sparks[i] = std::make_unique<Smoke>(sceneManager, kFireTexture, 0, 0.0f, smoke, Ogre::Vector3::ZERO,
                                              Ogre::Vector3::ZERO, sparkTuning.Value("LiveTime"),
                                              sparkTuning.Value("BirthTime"), sparkTuning.Value("HideTime"), false);
        m_SparkPrefixes[i] = kSpark;
    }
    for (Ogre::SceneNode* dummy : FindSceneNodes("Dummy_smoke[0-9]+", nullptr, sceneManager))
        m_SmokeDummies.Add(dummy);

    const ParticleTuning crackTuning(*this, kCrack);
    for (std::unique_ptr<ParticleSystem>& crack : m_Cracks)
    {
        crack = std::make_unique<ParticleSystem>(sceneManager, kFireTexture, kFireParticleSize,
                                                 kFireParticlesPerSecond, Ogre::Vector3::ZERO, Ogre::Vector3::ZERO,
                                                 Ogre::Vector3::ZERO, crackTuning.Value("LiveTime"),
                                                 crackTuning.Value("BirthTime"), crackTuning.Value("HideTime"), false);
        crack->m_fLiveTime = crackTuning.Value("LiveTime");
        crack->m_fBirthTime = crackTuning.Value("BirthTime");
        crack->m_fHideTime = crackTuning.Value("HideTime");
        crack->m_bReduceInTime = crackTuning.Value("ReduceinTime") != 0.0f;
        crack->m_nParticleSize = TruncateToInt(crackTuning.Value("ParticleSize"));
        crack->m_fParticleSizeNoise = crackTuning.Value("NoiseParticleSize");
        crack->m_fLiveTimeNoise = crackTuning.Value("NoiseLiveTime");
        crack->m_bPerlinNoise = true;
        crack->m_vPerlinAmplitude = crackTuning.Vector("PerlinNoiseAmplitude");
        crack->m_vPerlinFrequency = crackTuning.Vector("PerlinNoiseFreq");
        const Ogre::Vector3 start = crackTuning.Vector("StartPos");
        crack->SetPosition(start.x, start.y, start.z);
        crack->m_vStartVelocity = crackTuning.Vector("StartVel");
        crack->m_vGravity = crackTuning.Vector("Gravity");
        crack->m_vPositionNoise = crackTuning.Vector("NoiseStartPos");
        crack->m_vStartVelocityNoise = crackTuning.Vector("NoiseStartVel");
        crack->m_vGravityNoise = crackTuning.Vector("NoiseGravity");
        crack->m_nAngleRange = 360;
        // A crack throws out only its bursts.
        crack->m_bEmit = false;
        crack->SetMaxParticles(CountOf(crackTuning.Value("NumParticlesMax")));
    }

    // No sound manager exists yet: the warm-up is silent.
    WarmUp([this](float dt) { UpdateParticles(dt); });
}

void Braziel::UpdateParticles(float dt)
{
    FiresideClocks& clocks = Braziel3D::ProcessFiresideClocks();
    if (!clocks.pausesDrawn)
    {
        for (int k = 0; k < FiresideClocks::kCracks; ++k)
            clocks.crackPause[k] = RandomFloat(GetParameter(FormatString("Cracks.%i.TimeMin", k + 1), 0.0f),
                                               GetParameter(FormatString("Cracks.%i.TimeMax", k + 1), 0.0f));
        clocks.pausesDrawn = true;
    }
    for (float& time : clocks.crackTime)
        time += dt;
    for (int k = 0; k < FiresideClocks::kCracks; ++k)
    {
        if (clocks.crackTime[k] > clocks.crackPause[k])
            BurstCrack(k);
    }

    // Neither spark system runs into its end while the other fades.
    SparkPulse::Phase phases[FiresideClocks::kSparks];
    phases[0] = clocks.sparks[0].Advance(dt, clocks.sparks[1].GetStoredPhase().IsFading());
    phases[1] = clocks.sparks[1].Advance(dt, phases[0].IsFading());
    for (int i = 0; i < FiresideClocks::kSparks; ++i)
    {
        if (clocks.sparks[i].IsBurstDue())
            BurstSpark(i);
        const std::optional<float> ratio = clocks.sparks[i].FadeRatio(phases[i]);
        if (!ratio)
            continue;
        Braziel3D::SparkFade& fade = clocks.fades[i];
        if (!fade.read)
        {
            const ParticleTuning tuned(*this, m_SparkPrefixes[i]);
            fade = {true,
                    GetParameter("Smoke.ChangeTimeFactor", 0.0f),
                    tuned.Value("LiveTime"),
                    tuned.Value("BirthTime"),
                    tuned.Value("HideTime"),
                    tuned.Value("ReduceinTime")};
        }
        Smoke& spark = *m_Sparks[i];
        spark.m_fLiveTime = fade.liveTime * std::pow(*ratio, fade.exponent);
        spark.m_fBirthTime = fade.birthTime;
        spark.m_fHideTime = fade.hideTime;
        spark.m_bReduceInTime = fade.reduceInTime > 0.0f;
    }

    for (std::unique_ptr<ParticleSystem>& crack : m_Cracks)
        crack->Update(dt, camera);
    m_Fire->Update(dt, camera);
    for (std::unique_ptr<Smoke>& spark : m_Sparks)
        spark->Update(dt, camera);
}

void Braziel::BurstCrack(int k)
{
    FiresideClocks& clocks = Braziel3D::ProcessFiresideClocks();
    clocks.crackPause[k] = RandomFloat(GetParameter(FormatString("Cracks.%i.TimeMin", k + 1), 0.0f),
                                       GetParameter(FormatString("Cracks.%i.TimeMax", k + 1), 0.0f));
    ParticleSystem& crack = *m_Cracks[k];
    // The first crack wanders from ember to ember; the others stay put.
    if (k == 0)
        MoveToNextSmokeDummy(crack);
    const ParticleTuning tuned(*this, kCrack);
    const float least = tuned.Value("NumParticlesMin");
    crack.m_nBurst = CountOf(least + RandomFloat(0.0f, 1.0f) * (tuned.Value("NumParticlesMax") - least));
    crack.Restart();
    clocks.crackTime[k] = 0.0f;
    if (soundManager && m_CrackleSound)
        PlayNextCrackle();
}

void Braziel::BurstSpark(int index)
{
    Braziel3D::ProcessFiresideClocks().sparks[index].Burst(
        GetParameter("Smoke.ChangeTimeMin", 0.0f), GetParameter("Smoke.ChangeTimeMax", 0.0f),
        GetParameter("Smoke.TimeMin", 0.0f), GetParameter("Smoke.TimeMax", 0.0f));
    Smoke& spark = *m_Sparks[index];
    MoveToNextSmokeDummy(spark);
    m_SparkPrefixes[index] = kSpark;
    const ParticleTuning tuned(*this, m_SparkPrefixes[index]);
    tuned.ApplyEmission(spark);
    spark.m_fAngleSpeedMin = tuned.Value("NoiseAngleVelMin");
    spark.m_fAngleSpeedMax = tuned.Value("NoiseAngleVelMax");
    spark.Restart();
}

void Braziel::MoveToNextSmokeDummy(ParticleSystem& system)
{
    if (Ogre::SceneNode* dummy = m_SmokeDummies.Next())
    {
        const Ogre::Vector3& at = dummy->getPosition();
        system.SetPosition(at.x, at.y, at.z);
    }
}
