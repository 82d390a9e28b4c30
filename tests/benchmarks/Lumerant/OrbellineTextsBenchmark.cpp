// The globe's texts and labels: building 2,000 path texts (20 meshes), one
// frame of an objects group of 2,000 records with their neighbour lists
// (the overlap test and the placing of every caption), and one frame of 20
// caption batches (2,000 captions given their place, then the upload).
#include "Lumerant/Products/Orbelline/TextMaterials.h"

#include "Orbelline/Captions/CaptionBatch.h"
#include "Orbelline/Captions/StaticText3D.h"
#include "Orbelline/Groups/FontScaling.h"
#include "Orbelline/Groups/OrbellineObjectsGroup.h"

#include <FontBytes.h>
#include <GLRenderRoot.h>
#include <TestPaths.h>

#include <TextureFont.h>

#include <OgreCamera.h>
#include <OgreSceneNode.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
constexpr int kCount = 2000;

// A shown window with the kit's text materials and a font of solid letters.
struct TextScene
{
    TextScene()
        : render(GLRenderRoot::Shown(640, 480))
    {
        AddTextMaterials(render);
        const FontBytes bytes = BlockFont(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ ");
        const std::vector<uint8_t> data = bytes.Build();
        font.Load(data.data(), data.size());
    }

    GLRenderRoot render;
    TextureFont font;
};

std::wstring Label(int i)
{
    std::wstring label = L"CAPTION ";
    label += static_cast<wchar_t>(L'A' + i % 26);
    return label;
}

void BM_BuildTwoThousandPathTexts(benchmark::State& state)
{
    TextScene scene;
    Orbelline3D::CStaticText3D text(scene.render.GetSceneManager(), &scene.font, nullptr, "", "StaticText3DFog");
    for (int i = 0; i < kCount; ++i)
    {
        CSpline path(10);
        const float angle = static_cast<float>(i) * 0.01f;
        for (int k = 0; k < 4; ++k)
            path.AddPoint(Ogre::Vector3(1000 * std::cos(angle + 0.01f * k), 1000 * std::sin(angle + 0.01f * k), 0),
                          false);
        text.AddText(path, Ogre::Vector3::ZERO, Ogre::Vector3::ZERO, Label(i), Ogre::ColourValue::White, false,
                     0.1f, 0.9f, 0.0f);
    }
    for (auto _ : state)
        text.Build();
    state.counters["meshes"] = static_cast<double>(text.GetEntities().size());
}
BENCHMARK(BM_BuildTwoThousandPathTexts)->Unit(benchmark::kMillisecond);

void BM_GroupFrameOfTwoThousandRecords(benchmark::State& state)
{
    TextScene scene;
    Orbelline3D::FontScaling::h1200 = 72.0f;
    Orbelline3D::FontScaling::h768 = 92.0f;
    Orbelline3D::AlphaPlaneAngles::NearAngle = 0.2f;
    Orbelline3D::AlphaPlaneAngles::FarAngle = 0.4f;
    Ogre::Camera* camera = scene.render.GetCamera();
    camera->getParentSceneNode()->setPosition(0, 0, 3000);
    Orbelline3D::COrbellineObjectsGroup group;
    // Records on the near cap of a globe of radius 1000, a few degrees apart.
    for (int i = 0; i < kCount; ++i)
    {
        Orbelline3D::OrbellineObject record;
        record.name = "Record" + std::to_string(i);
        record.label = Label(i);
        record.hasCaption = true;
        record.relativeSize = static_cast<float>(i % 10) / 10.0f;
        const float latitude = static_cast<float>(i / 50) * 1.5f - 30.0f;
        const float longitude = static_cast<float>(i % 50) * 1.5f - 37.0f;
        const Ogre::Radian a = Ogre::Degree(latitude);
        const Ogre::Radian b = Ogre::Degree(longitude);
        record.position = 1000.0f * Ogre::Vector3(Ogre::Math::Cos(a) * Ogre::Math::Sin(b), Ogre::Math::Sin(a),
                                                  Ogre::Math::Cos(a) * Ogre::Math::Cos(b));
        group.AddObject(record);
    }
    group.SetFont(&scene.font, "");
    group.CreateCaptions("OrbellineText");
    group.FindNeighbours(group);
    group.m_FadeRange = {0.0f, -1.0f};
    group.m_CaptionSizeRange = {0.5f, 1.0f};
    group.m_fMaxCaptionScale = 100.0f;
    group.m_fMinimalVisibleScale = 1.0f;
    size_t placed = 0;
    for (auto _ : state)
    {
        group.UpdateVisibility(0.5f, false, true, false);
        group.UpdateCaptions(camera, camera, Ogre::Matrix4::IDENTITY, false, false);
    }
    for (const auto& record : group.GetRecords())
        placed += record.placed ? 1 : 0;
    state.counters["placed"] = static_cast<double>(placed);
}
BENCHMARK(BM_GroupFrameOfTwoThousandRecords)->Unit(benchmark::kMicrosecond);

void BM_UpdateTwentyCaptionBatches(benchmark::State& state)
{
    TextScene scene;
    Orbelline3D::CCaptionBatch batch(scene.render.GetSceneManager(), &scene.font, "", "OrbellineText");
    std::vector<Orbelline3D::CaptionHandle> handles;
    for (int i = 0; i < kCount; ++i)
        handles.push_back(batch.AddCaption(Label(i), Ogre::ColourValue::White, 0, false));
    batch.Build();
    for (auto _ : state)
    {
        for (size_t i = 0; i < handles.size(); ++i)
        {
            const float position[2] = {static_cast<float>(i % 40) * 16.0f, static_cast<float>(i / 40) * 9.0f};
            batch.SetCaptionParameters(handles[i], position, 12.0f, 1.0f, 1.0f);
        }
        batch.Update();
    }
    state.counters["batches"] = static_cast<double>(batch.GetBatches().size());
}
BENCHMARK(BM_UpdateTwentyCaptionBatches)->Unit(benchmark::kMicrosecond);
}
