// The weather layer on the GL renderer with a scripted transport: when it
// asks for the feed, what a reply does to its places, and where it puts the
// icons and temperatures.
#include "ScriptedWeather.h"
#include "WeatherRendering.h"

#include "Kelvane2/Engine/Host/CrashHandlerSlot.h"
#include "Orbelline/Weather/Weather.h"

#include <LogCapture.h>
#include <TuningControl.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <future>

using namespace Orbelline3D;
using namespace WeatherTesting;
using namespace std::chrono_literals;

namespace
{
class WeatherLayerTest : public ::testing::Test
{
protected:
    static constexpr unsigned kSize = 128;

    WeatherLayerTest() : m_Render(GLRenderRoot::Shown(kSize, kSize))
    {
        AddWeatherMaterials(m_Render);
        m_Font = TemperatureFont();
        weather = std::make_unique<ScriptedWeather>(m_Render.GetSceneManager(), m_Font.get(), &m_Tuning);
        weather->wallClock = [this]() { return now; };
    }

    // A place of the batch on the sunlit side (the sun stands over +Z).
    WeatherPlace& AddPlace(int32_t weatherID, uint64_t batch = 0, bool day = true)
    {
        m_Places.push_back(std::make_unique<WeatherPlace>());
        WeatherPlace& place = *m_Places.back();
        place.weatherID = weatherID;
        place.batchIndex = batch;
        place.position = Ogre::Vector3(0, 0, day ? 1000.0f : -1000.0f);
        place.scale = 1.0f;
        place.alpha = 1.0f;
        weather->RegisterPlace(&place);
        return place;
    }

    // Requests now and takes the answer over in the next frame.
    void RequestAndTakeOver(const Answer& answer)
    {
        weather->answers.push_back(answer);
        weather->RequestUpdate();
        Frame();
    }

    // One frame of the layer once the running request has answered.
    void Frame()
    {
        weather->sunDirection = Ogre::Vector3::UNIT_Z;
        weather->Finish();
        weather->Update(false);
    }

    // Every icon and caption entity of the layer that is shown.
    size_t ShownEntities() const
    {
        size_t shown = 0;
        for (size_t batch = 0; batch < CWeather::kBatches; ++batch)
        {
            for (Ogre::Entity* entity : weather->GetIconBatch(batch)->GetEntities())
                shown += entity->isVisible() ? 1 : 0;
            for (Ogre::Entity* entity : weather->GetCaptionBatch(batch)->GetEntities())
                shown += entity != nullptr && entity->isVisible() ? 1 : 0;
        }
        return shown;
    }

    // Meshes, materials and entities the renderer holds.
    std::array<size_t, 3> Resources() const
    {
        const auto count = [](auto iterator) {
            size_t n = 0;
            for (; iterator.hasMoreElements(); iterator.moveNext())
                ++n;
            return n;
        };
        return {count(Ogre::MeshManager::getSingleton().getResourceIterator()),
                count(Ogre::MaterialManager::getSingleton().getResourceIterator()),
                m_Render.GetSceneManager()->getMovableObjects("Entity").size()};
    }

    GLRenderRoot m_Render;
    TuningControl m_Tuning;
    std::unique_ptr<TextureFont> m_Font;
    std::vector<std::unique_ptr<WeatherPlace>> m_Places;
    std::chrono::system_clock::time_point now = std::chrono::system_clock::from_time_t(1'700'000'000);
    std::unique_ptr<ScriptedWeather> weather;
};
}

TEST_F(WeatherLayerTest, EachPlaceTakesItsTemperatureAndTheIconOfItsSky)
{
    struct Case
    {
        const char* line;
        int32_t temperature;
        int32_t code;
    };
    const Case cases[] = {
        {"\t14.6\t40\t0\t0\t0", 14, 7},     {"\t-0.7\t10\t0\t0\t0", 0, 1},   {"\t-7.6\t33\t0\t0\t0", -7, 7},
        {"\t1\t66\t0\t0\t0", 1, 3},         {"\t1\t65.9\t0\t0\t0", 1, 7},    {"\t1\t75\t0\t1\t0", 1, 4},
        {"\t1\t75.5\t0\t1\t0", 1, 2},       {"\t1\t90\t1\t0\t0", 1, 5},      {"\t1\t20\t1\t1\t0", 1, 4},
        {"\t1\t80\t1\t1\t1", 1, 6},         {"\t1\t0\t0\t0\t1", 1, 6},
    };
    std::string lines;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        AddPlace(static_cast<int32_t>(100 + i));
        lines += std::to_string(100 + i) + cases[i].line + "\n";
    }
    WeatherPlace& absent = AddPlace(99);
    RequestAndTakeOver(Feed(lines));
    ASSERT_EQ(1, weather->GetSuccessCount());
    EXPECT_EQ(1, weather->received);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(cases[i].temperature, m_Places[i]->temperature);
        EXPECT_EQ(cases[i].code, m_Places[i]->iconCode);
        EXPECT_EQ(1, m_Places[i]->generation);
        EXPECT_TRUE(m_Places[i]->day);
    }
    EXPECT_EQ(-1, absent.generation) << "a place the feed does not name shows nothing";
    EXPECT_TRUE(weather->IsAnimating()) << "the frame with new weather is drawn";
}

TEST_F(WeatherLayerTest, CaptionsReadWholeDegreesInEitherUnit)
{
    struct Case
    {
        int32_t celsius;
        const wchar_t* inCelsius;
        const wchar_t* inFahrenheit;
    };
    // Fahrenheit comes from the truncated Celsius: 14.6 shows 57, not 58.
    const Case cases[] = {{14, L"14\u00B0", L"57\u00B0"}, {0, L"0\u00B0", L"32\u00B0"},
                          {-7, L"-7\u00B0", L"19\u00B0"}, {-40, L"-40\u00B0", L"-40\u00B0"}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.inCelsius, CWeather::TemperatureText(c.celsius, true));
        EXPECT_EQ(c.inFahrenheit, CWeather::TemperatureText(c.celsius, false));
    }
    // The batch's captions follow the unit: 5.3 shows "41°" (three glyphs of
    // 10 units) and, in Celsius, "5°".
    AddPlace(42);
    RequestAndTakeOver(Feed("42\t5.3\t40\t0\t0\t0"));
    EXPECT_EQ(30.0f, weather->GetCaptionBatch(0)->GetCaptionSize(m_Places[0]->captionHandle).x);
    weather->useCelsius = true;
    weather->CreateCaptions(0);
    EXPECT_EQ(20.0f, weather->GetCaptionBatch(0)->GetCaptionSize(m_Places[0]->captionHandle).x);
}

TEST_F(WeatherLayerTest, OneRequestRunsAtATimeAndTheNextWaitsItsInterval)
{
    AddPlace(42);
    std::promise<void> release;
    Answer held = Feed("42\t14.6\t40\t0\t0\t0");
    held.gate = release.get_future().share();
    weather->answers.push_back(held);
    const auto started = now;
    weather->RequestUpdate();
    EXPECT_EQ(1, weather->requests);
    now += 1h;
    weather->RequestUpdate();
    weather->Update(false);
    EXPECT_EQ(1, weather->requests) << "no second request while one runs";
    EXPECT_TRUE(weather->IsRequestPending());
    release.set_value();
    Frame();
    EXPECT_FALSE(weather->IsRequestPending());
    EXPECT_EQ(14, m_Places[0]->temperature);

    // min(update interval, retry time) between requests the scene asks for.
    now = started + 149s;
    weather->RequestUpdate();
    EXPECT_EQ(1, weather->requests);
    now = started + 150s;
    weather->answers.push_back(Feed("42\t20\t40\t0\t0\t0"));
    weather->RequestUpdate();
    EXPECT_EQ(2, weather->requests);
    Frame();

    // After a success the layer asks again once the update interval has passed.
    const auto second = now;
    now = second + 2100s;
    Frame();
    EXPECT_EQ(2, weather->requests);
    now = second + 2101s;
    Frame();
    EXPECT_EQ(3, weather->requests);
    Frame();
    EXPECT_EQ(1, weather->retryCount) << "no answer left: a failure";

    // After a failure, once the retry time has passed.
    const auto third = now;
    now = third + 150s;
    Frame();
    EXPECT_EQ(3, weather->requests);
    now = third + 151s;
    Frame();
    EXPECT_EQ(4, weather->requests);
}

TEST_F(WeatherLayerTest, FiveFailuresInARowGiveUpOnceAndTheSceneMayAskAgainAtOnce)
{
    LogCapture log;
    AddPlace(42);
    RequestAndTakeOver(Feed("42\t14.6\t40\t0\t0\t0"));
    for (int failure = 0; failure < 5; ++failure)
    {
        now += 151s;
        if (failure == 0)
            weather->RequestUpdate();
        Frame();
        Frame();
    }
    EXPECT_EQ(6, weather->requests);
    EXPECT_EQ(5u, log.LinesStartingWith("Weather update failed.").size());
    EXPECT_EQ(1u, log.LinesStartingWith("Giving up.").size());
    EXPECT_EQ(1, weather->reportedFailures);
    EXPECT_FALSE(weather->IsUpdatingAutomatically());

    now += 1h;
    Frame();
    EXPECT_EQ(6, weather->requests) << "no request follows by itself";
    EXPECT_EQ(14, m_Places[0]->temperature) << "the last readings stay";
    EXPECT_EQ(1, weather->GetSuccessCount());

    // The scene switches the weather on again: at once.
    weather->retryCount = 0;
    weather->RequestUpdate();
    EXPECT_EQ(7, weather->requests);
}

TEST_F(WeatherLayerTest, FailedAndRejectedRepliesKeepTheLastReadings)
{
    LogCapture log;
    WeatherPlace& place = AddPlace(42);
    RequestAndTakeOver(Feed("42\t14.6\t40\t0\t0\t0"));
    ASSERT_EQ(14, place.temperature);

    now += 2101s;
    weather->answers.push_back(Failure());
    Frame();
    Frame();
    EXPECT_EQ(1, weather->retryCount);

    // A reply that is no feed counts for the timing only.
    now += 151s;
    weather->answers.push_back(Body("2024-05-17 08:30:00\n42\t30\t90\t0\t0\t1\n"));
    Frame();
    Frame();
    EXPECT_EQ(1, weather->retryCount);
    EXPECT_EQ(2, weather->received);
    EXPECT_EQ(1, weather->GetSuccessCount());
    EXPECT_EQ(14, place.temperature);
    EXPECT_EQ(7, place.iconCode);
    EXPECT_EQ(1u, log.LinesStartingWith("Weather update failed.").size()) << "the rejected reply is not logged";
    now += 151s;
    weather->answers.push_back(Feed("42\t-3\t10\t0\t0\t0"));
    Frame();
    Frame();
    EXPECT_EQ(4, weather->requests) << "the retry time follows a rejected reply";
    EXPECT_EQ(-3, place.temperature);
    EXPECT_EQ(0, weather->retryCount);
}

TEST_F(WeatherLayerTest, AThrowingWorkerAsksForADumpAndEndsAsAFailure)
{
    CrashHandlerSlot slot;
    AddPlace(42);
    Answer throwing;
    throwing.throws = true;
    weather->answers.push_back(throwing);
    weather->RequestUpdate();
    Frame();
    EXPECT_EQ(1, slot.dumps.load());
    EXPECT_FALSE(weather->IsRequestPending());
    EXPECT_EQ(1, weather->retryCount) << "the failure counts, so retries and the give-up go on";
    now += 151s;
    weather->answers.push_back(Feed("42\t14.6\t40\t0\t0\t0"));
    Frame();
    Frame();
    EXPECT_EQ(2, weather->requests);
    EXPECT_EQ(14, m_Places[0]->temperature);
}

TEST_F(WeatherLayerTest, WithoutAServerNothingIsRequestedOrShown)
{
    LogCapture log;
    weather->hasServer = false;
    WeatherPlace& place = AddPlace(42);
    weather->RequestUpdate();
    for (int frame = 0; frame < 3; ++frame)
    {
        now += 1h;
        weather->DrawPlace(&place);
        Frame();
    }
    EXPECT_EQ(0, weather->requests);
    EXPECT_FALSE(weather->HasReadings());
    EXPECT_EQ(0u, ShownEntities());
    EXPECT_TRUE(log.LinesStartingWith("Weather update failed.").empty());
    EXPECT_EQ(0, weather->reportedFailures);
}

TEST_F(WeatherLayerTest, IconsAreBuiltAHundredToAMesh)
{
    const float size[2] = {32.0f, 32.0f};
    {
        CWeatherImages empty(m_Render.GetSceneManager(), size);
        empty.Build();
        empty.Update();
        EXPECT_TRUE(empty.GetEntities().empty()) << "no icon, no mesh";
    }
    CWeatherImages icons(m_Render.GetSceneManager(), size);
    std::vector<WeatherIconHandle> handles;
    for (int i = 0; i < 250; ++i)
        handles.push_back(icons.AddIcon(i == 0 ? 7 : 1, i != 1));
    EXPECT_EQ(0, handles[0].mesh);
    EXPECT_EQ(99, handles[99].index);
    EXPECT_EQ(1, handles[100].mesh);
    EXPECT_EQ(0, handles[100].index);
    EXPECT_EQ(2, handles[200].mesh);
    EXPECT_EQ(0, handles[200].index);
    icons.Build();
    ASSERT_EQ(3u, icons.GetEntities().size());
    const size_t counts[3] = {100, 100, 50};
    for (size_t mesh = 0; mesh < 3; ++mesh)
    {
        EXPECT_EQ(counts[mesh], ReadMesh(icons.GetEntities()[mesh]).Quads());
        EXPECT_EQ(static_cast<int32_t>(counts[mesh]), icons.GetMeshParameters()[mesh].count);
    }

    // Quad widths: code 7 by day and code 1 by night, then a plain code 1.
    const MeshContents first = ReadMesh(icons.GetEntities()[0]);
    const auto width = [&first](size_t icon) { return first.At(4 * icon + 1, 0) - first.At(4 * icon, 0); };
    EXPECT_FLOAT_EQ(32.0f * 1.234375f, width(0));
    EXPECT_FLOAT_EQ(32.0f, width(1));
    EXPECT_FLOAT_EQ(32.0f, first.At(4 * 1 + 2, 1)) << "the quad is as high as the icon size";
    EXPECT_FLOAT_EQ(1.0f, first.At(4 * 1, 2)) << "each corner carries the icon's slot";
    EXPECT_FLOAT_EQ(1.09375f, CWeatherImages::WidthFactor(7, false));
    EXPECT_FLOAT_EQ(1.0f, CWeatherImages::WidthFactor(0, true)) << "no reading yet";

    // Only a mesh with an icon written visible this frame is drawn.
    icons.SetIconParameters(handles[150], Ogre::Vector4(10, 10, 1, 0.0f));
    icons.SetIconParameters(handles[210], Ogre::Vector4(10, 10, 1, 1.0f));
    icons.SetIconParameters(WeatherIconHandle{5, 0}, Ogre::Vector4(10, 10, 1, 1.0f));
    icons.Update();
    EXPECT_FALSE(icons.GetEntities()[0]->isVisible());
    EXPECT_FALSE(icons.GetEntities()[1]->isVisible()) << "an icon of alpha 0";
    EXPECT_TRUE(icons.GetEntities()[2]->isVisible());
    icons.Update();
    EXPECT_FALSE(icons.GetEntities()[2]->isVisible()) << "not written again";
}

TEST_F(WeatherLayerTest, RebuildsAndTheLayersEndLeaveNothingBehind)
{
    // The layer rebuilds every few seconds for as long as the globe runs.
    const std::array<size_t, 3> before = Resources();
    {
        ScriptedWeather layer(m_Render.GetSceneManager(), m_Font.get(), &m_Tuning);
        std::vector<WeatherPlace> places(250);
        for (size_t i = 0; i < places.size(); ++i)
        {
            places[i].weatherID = static_cast<int32_t>(i + 1);
            places[i].batchIndex = i % CWeather::kBatches;
            layer.RegisterPlace(&places[i]);
        }
        std::string lines;
        for (size_t i = 0; i < places.size(); ++i)
            lines += std::to_string(i + 1) + "\t" + std::to_string(i % 40) + "\t50\t0\t0\t0\n";
        layer.answers.push_back(Feed(lines));
        layer.RequestUpdate();
        layer.Finish();
        layer.Update(false);
        ASSERT_EQ(1, layer.GetSuccessCount());
        const std::array<size_t, 3> built = Resources();
        EXPECT_GT(built[2], before[2]);
        for (int rebuild = 0; rebuild < 5; ++rebuild)
            for (size_t batch = 0; batch < CWeather::kBatches; ++batch)
                layer.CreateCaptions(batch);
        EXPECT_EQ(built, Resources()) << "a rebuild replaces what the last one made";
    }
    EXPECT_EQ(before, Resources()) << "meshes, materials, entities";
}

TEST_F(WeatherLayerTest, IconsAndCaptionsStandBesideTheLabelOnEitherSide)
{
    WeatherPlace& right = AddPlace(42);
    WeatherPlace& left = AddPlace(43);
    WeatherPlace& unbatched = AddPlace(44, 3);
    RequestAndTakeOver(Feed("42\t14.6\t40\t0\t0\t0\n43\t14.6\t40\t0\t0\t0\n44\t1\t1\t0\t0\t0"));
    for (WeatherPlace* place : {&right, &left})
    {
        place->anchor[0] = 100.0f;
        place->anchor[1] = 50.0f;
        place->scale = 0.5f;
    }
    left.captionOnTheLeft = true;
    // A place the scene put in batch 3 after it got its reading.
    unbatched.generation = weather->GetSuccessCount();
    for (WeatherPlace* place : {&right, &left, &unbatched})
        EXPECT_TRUE(weather->DrawPlace(place));
    weather->UpdateIcons();
    EXPECT_TRUE(weather->GetDrawList().empty());

    // Code 7 by day: the icon 32 x 1.234375 wide, the caption 37 - 32 beyond it.
    const float s = 0.5f;
    const float iconWidth = 32.0f * 1.234375f * s;
    const CCaptionBatch::Rect rightIcon = weather->IconRect(right);
    EXPECT_FLOAT_EQ(100.0f + 18.0f * s, rightIcon.x);
    EXPECT_FLOAT_EQ(50.0f + 14.0f * s, rightIcon.y);
    EXPECT_FLOAT_EQ(iconWidth, rightIcon.width);
    const CCaptionBatch::Rect rightCaption = weather->CaptionRect(right);
    EXPECT_FLOAT_EQ(rightIcon.x + iconWidth + 5.0f * s, rightCaption.x);
    EXPECT_GT(rightCaption.width, 0.0f);

    // On the left the caption ends at the anchor displaced to the left, and
    // the icon stands before it.
    const CCaptionBatch::Rect leftCaption = weather->CaptionRect(left);
    EXPECT_NEAR(100.0f - 18.0f * s, leftCaption.x + leftCaption.width, 1e-3f);
    EXPECT_FLOAT_EQ(rightCaption.width, leftCaption.width);
    const CCaptionBatch::Rect leftIcon = weather->IconRect(left);
    EXPECT_NEAR(leftCaption.x - 5.0f * s, leftIcon.x + iconWidth, 1e-3f);

    // The place of batch 3 is in no batch: nothing of it is drawn.
    EXPECT_EQ(0, unbatched.iconCode);
    size_t icons = 0;
    for (size_t batch = 0; batch < CWeather::kBatches; ++batch)
        icons += weather->GetIconBatch(batch)->GetEntities().size();
    EXPECT_EQ(1u, icons);
    EXPECT_EQ(2, weather->GetIconBatch(0)->GetMeshParameters()[0].count);
}

TEST_F(WeatherLayerTest, EachBatchDrawsWithItsGroupsLabels)
{
    AddPlace(1, 0);
    AddPlace(2, 1);
    AddPlace(3, 2);
    const uint8_t queues[3] = {70, 88, 90};
    EXPECT_TRUE(weather->GetIconBatch(0)->GetEntities().empty());
    Frame();
    for (size_t batch = 0; batch < CWeather::kBatches; ++batch)
    {
        SCOPED_TRACE(batch);
        ASSERT_EQ(1u, weather->GetIconBatch(batch)->GetEntities().size()) << "a new layer rebuilds at once";
        EXPECT_EQ(queues[batch], weather->GetIconBatch(batch)->GetEntities()[0]->getRenderQueueGroup());
        for (Ogre::Entity* entity : weather->GetCaptionBatch(batch)->GetEntities())
            EXPECT_EQ(queues[batch], entity->getRenderQueueGroup());
    }
    EXPECT_FALSE(weather->HasReadings());
    EXPECT_FALSE(weather->DrawPlace(m_Places[0].get())) << "a place without data is not drawn";
}

TEST_F(WeatherLayerTest, AnIconIsDrawnBesideItsLabel)
{
    WeatherPlace& place = AddPlace(42);
    RequestAndTakeOver(Feed("42\t14.6\t10\t0\t0\t0"));
    ASSERT_EQ(1, place.iconCode);
    place.anchor[0] = 10.0f;
    place.anchor[1] = 10.0f;
    place.scale = 1.0f;
    weather->DrawPlace(&place);
    weather->UpdateIcons();
    m_Render.RenderFrame();
    // The clear sky by day is a yellow sun at the middle of the 32 x 32 icon.
    const std::vector<uint8_t> pixels = m_Render.ReadPixels();
    const auto at = [&pixels](unsigned x, unsigned y) {
        const size_t i = (static_cast<size_t>(y) * kSize + x) * 4;
        return std::array<uint8_t, 3>{pixels[i], pixels[i + 1], pixels[i + 2]};
    };
    const std::array<uint8_t, 3> sun = at(10 + 18 + 16, 10 + 14 + 16);
    EXPECT_GT(sun[0], 200);
    EXPECT_GT(sun[1], 170);
    EXPECT_LT(sun[2], 80);
    EXPECT_EQ((std::array<uint8_t, 3>{0, 0, 0}), at(5, 5)) << "nothing at the label itself";
    EXPECT_EQ((std::array<uint8_t, 3>{0, 0, 0}), at(10 + 18 + 16, 100)) << "nothing below the icon";
}
