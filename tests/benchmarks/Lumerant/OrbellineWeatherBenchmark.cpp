// The weather layer: reading a feed of 1 MiB, rebuilding the icons and
// captions of 1,000 places, and one frame that places 300 of them.
#include "Lumerant/Products/Orbelline/TextMaterials.h"

#include "Orbelline/Weather/Weather.h"
#include "Orbelline/Weather/WeatherFeed.h"

#include <GLRenderRoot.h>
#include <TextureFont.h>
#include <TuningControl.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
// The layer with a transport that never asks.
class OfflineWeather : public Orbelline3D::CWeather
{
public:
    using CWeather::CWeather;

protected:
    void OnReplyReceived() override {}
    void ReportFailure() override {}
    void StartRequest() override {}
    bool HasServer() const override { return false; }
};

std::string FeedOfAboutOneMebibyte()
{
    std::string feed = "2024-05-17 08.30.00\n";
    for (int id = 1; feed.size() < (1u << 20); ++id)
        feed += std::to_string(id) + "\t" + std::to_string(id % 50 - 20) + ".5\t" + std::to_string(id % 100) +
                "\t0\t" + std::to_string(id % 2) + "\t0\n";
    return feed;
}

void BM_ParseOneMebibyteFeed(benchmark::State& state)
{
    const std::string feed = FeedOfAboutOneMebibyte();
    for (auto _ : state)
    {
        std::map<int32_t, Orbelline3D::WeatherReading> readings;
        benchmark::DoNotOptimize(Orbelline3D::ParseWeatherFeed(feed, readings));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(feed.size()));
}
BENCHMARK(BM_ParseOneMebibyteFeed)->Unit(benchmark::kMillisecond);

// A shown window with the kit's text and weather materials and a font of digits.
struct WeatherScene
{
    explicit WeatherScene(int places) : render(GLRenderRoot::Shown(640, 480))
    {
        AddTextMaterials(render,
                         {"Materials/Weather.material", "Materials/OrbellineWeather.vert", "Textures/Weather256.png"});
        const std::vector<uint8_t> data = BlockFont(u"0123456789-\u00B0").Build();
        font.Load(data.data(), data.size());
        weather = std::make_unique<OfflineWeather>(render.GetSceneManager(), &font, &tuning);
        this->places.resize(static_cast<size_t>(places));
        for (int i = 0; i < places; ++i)
        {
            Orbelline3D::WeatherPlace& place = this->places[static_cast<size_t>(i)];
            place.weatherID = i + 1;
            place.batchIndex = static_cast<uint64_t>(i % 3);
            place.anchor[0] = static_cast<float>(i % 20) * 30.0f;
            place.anchor[1] = static_cast<float>(i / 20) * 30.0f;
            place.scale = 1.0f;
            place.alpha = 1.0f;
            place.generation = 0;
            weather->RegisterPlace(&place);
        }
    }

    GLRenderRoot render;
    TextureFont font;
    TuningControl tuning;
    std::vector<Orbelline3D::WeatherPlace> places;
    std::unique_ptr<OfflineWeather> weather;
};

void BM_CreateCaptionsForAThousandPlaces(benchmark::State& state)
{
    WeatherScene scene(1000);
    for (auto _ : state)
        for (size_t batch = 0; batch < Orbelline3D::CWeather::kBatches; ++batch)
            scene.weather->CreateCaptions(batch);
}
BENCHMARK(BM_CreateCaptionsForAThousandPlaces)->Unit(benchmark::kMillisecond);

void BM_UpdateIconsOfThreeHundredPlaces(benchmark::State& state)
{
    WeatherScene scene(300);
    for (size_t batch = 0; batch < Orbelline3D::CWeather::kBatches; ++batch)
        scene.weather->CreateCaptions(batch);
    for (auto _ : state)
    {
        for (Orbelline3D::WeatherPlace& place : scene.places)
            scene.weather->DrawPlace(&place);
        scene.weather->UpdateIcons();
    }
}
BENCHMARK(BM_UpdateIconsOfThreeHundredPlaces)->Unit(benchmark::kMicrosecond);
}
