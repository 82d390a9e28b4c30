#include "Orbelline/Weather/Weather.h"

#include "Orbelline/Weather/WeatherFeed.h"

#include <EngineLog.h>
#include <TextureFont.h>

#include <OgreEntity.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <iterator>
#include <string>
#include <unordered_set>

namespace Orbelline3D
{
namespace
{
// Each batch draws with the labels of the objects groups that own its places.
const uint8_t kBatchQueueGroups[CWeather::kBatches] = {70, 88, 90};
// The caption scale the objects groups hand over is their label scale over this.
const float kLabelScale = 122.0f;
const float kHeavyCloudiness = 75.0f;
}

CWeather::CWeather(Ogre::SceneManager* sceneManager, TextureFont* font, TuningControl* tuning)
    : CTuningControlListener(tuning), wallClock(WallClockSeams::CurrentSource()), m_Font(font),
      m_SceneManager(sceneManager)
{
    LinkParameters();
    if (!m_IconBatches[0])
        RebuildAll();
    // The first Update rebuilds at once.
    m_ImagesClock.elapsed = m_ImagesInterval;
}

CWeather::~CWeather()
{
    for (size_t batch = 0; batch < kBatches; ++batch)
    {
        m_IconBatches[batch].reset();
        m_CaptionBatches[batch].reset();
    }
}

void CWeather::LinkParameters()
{
    // Read with their defaults first: without a tuning tree no link is made.
    m_IconDisplacement[0] = GetParameter("Weather.Displacement.x", 18.0f);
    m_IconDisplacement[1] = GetParameter("Weather.Displacement.y", 14.0f);
    AddParameterLink("Weather.Displacement.x", "Weather.Displacement.y", [this](float x, float y) {
        m_IconDisplacement[0] = x;
        m_IconDisplacement[1] = y;
    });
    m_IconSize[0] = GetParameter("Weather.PicSize.x", 32.0f);
    m_IconSize[1] = GetParameter("Weather.PicSize.y", 32.0f);
    AddParameterLink("Weather.PicSize.x", "Weather.PicSize.y", [this](float x, float y) {
        m_IconSize[0] = x;
        m_IconSize[1] = y;
        RebuildAll();
    });
    m_CaptionDisplacement[0] = GetParameter("Weather.TextDisplacement.x", 37.0f);
    m_CaptionDisplacement[1] = GetParameter("Weather.TextDisplacement.y", 9.0f);
    AddParameterLink("Weather.TextDisplacement.x", "Weather.TextDisplacement.y", [this](float x, float y) {
        m_CaptionDisplacement[0] = x;
        m_CaptionDisplacement[1] = y;
    });
    const auto setTextColour = [this](float r, float g, float b) {
        m_TextColour = Ogre::ColourValue(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
    };
    setTextColour(GetParameter("Weather.TextColour.r", 255.0f), GetParameter("Weather.TextColour.g", 255.0f),
                  GetParameter("Weather.TextColour.b", 255.0f));
    AddParameterLink("Weather.TextColour.r", "Weather.TextColour.g", "Weather.TextColour.b",
                     [this, setTextColour](float r, float g, float b) {
                         setTextColour(r, g, b);
                         RebuildAll();
                     });
    m_CaptionSize = GetParameter("Weather.TextScale", 0.3f) * kLabelScale;
    AddParameterLink("Weather.TextScale", [this](float scale) { m_CaptionSize = scale * kLabelScale; });
    m_CloudinessLow = GetParameter("Weather.CloudinessThreshold.Low", 33.0f);
    m_CloudinessHigh = GetParameter("Weather.CloudinessThreshold.High", 66.0f);
    AddParameterLink("Weather.CloudinessThreshold.Low", "Weather.CloudinessThreshold.High",
                     [this](float low, float high) {
                         m_CloudinessLow = low;
                         m_CloudinessHigh = high;
                         RebuildAll();
                     });
    m_UpdateInterval = GetParameter("Weather.UpdateInterval", 2100.0f);
    AddParameterLink("Weather.UpdateInterval", [this](float seconds) { m_UpdateInterval = seconds; });
    m_RetryTime = GetParameter("Weather.UpdateRetryTime", 150.0f);
    AddParameterLink("Weather.UpdateRetryTime", [this](float seconds) { m_RetryTime = seconds; });
    m_MaxRetryCount = static_cast<int32_t>(GetParameter("Weather.MaxRetryCount", 5.0f));
    AddParameterLink("Weather.MaxRetryCount", [this](float count) { m_MaxRetryCount = static_cast<int32_t>(count); });
    m_ImagesInterval = GetParameter("Weather.ImagesUpdateInterval", 5.0f);
    AddParameterLink("Weather.ImagesUpdateInterval", [this](float seconds) { m_ImagesInterval = seconds; });
}

void CWeather::RebuildAll()
{
    for (size_t batch = 0; batch < kBatches; ++batch)
        CreateCaptions(batch);
}

int64_t CWeather::Now() const
{
    return std::chrono::duration_cast<std::chrono::seconds>(WallClockSeams::Now(wallClock).time_since_epoch())
        .count();
}

void CWeather::Update(bool)
{
    m_UpdatedThisFrame = false;
    StepImagesTimer();
    if (m_Reply)
    {
        if (!m_RequestPending)
        {
            if (m_AutomaticUpdate)
            {
                const auto since = static_cast<float>(Now() - m_LastRequestTime);
                if ((m_LastResult && since > m_UpdateInterval) || (!m_LastResult && since > m_RetryTime))
                    RequestUpdate();
            }
        }
        else if (!ConsumeReply())
        {
            return;
        }
    }
    UpdateIcons();
}

void CWeather::StepImagesTimer()
{
    m_ImagesClock.Advance();
    if (m_ImagesClock.elapsed < m_ImagesInterval)
        return;
    // Keeps the day and night pictures with the sun as it moves.
    RebuildAll();
    m_ImagesClock.Restart(0.0f);
}

bool CWeather::ConsumeReply()
{
    const int status = m_Reply->status.load(std::memory_order_acquire);
    if (status == WeatherReply::kInFlight)
        return true;
    m_LastResult = status != WeatherReply::kFailed;
    m_RequestPending = false;
    if (status == WeatherReply::kFailed)
    {
        LogEngineMessage("Weather update failed.");
        ++retryCount;
    }
    else
    {
        OnReplyReceived();
        if (!TakeOverReply())
        {
            // Not a feed: it counts for the timing of the next request only.
            m_LastResult = false;
            return false;
        }
    }
    GiveUpWhenDue();
    return true;
}

bool CWeather::TakeOverReply()
{
    const std::string_view body(m_Reply->text != nullptr ? m_Reply->text : "",
                                m_Reply->text != nullptr && m_Reply->size > 0 ? m_Reply->size - 1 : 0);
    if (!ParseWeatherFeed(body, m_Readings))
        return false;
    ForgetUnplacedReadings();
    ++m_SuccessCount;
    retryCount = 0;
    m_LastSuccessTime = Now();
    RebuildAll();
    if (updateCallback)
        updateCallback();
    m_UpdatedThisFrame = true;
    return true;
}

void CWeather::ForgetUnplacedReadings()
{
    std::unordered_set<int32_t> placed;
    for (const WeatherPlace* place : m_Places)
        placed.insert(place->weatherID);
    for (auto reading = m_Readings.begin(); reading != m_Readings.end();)
        reading = placed.count(reading->first) != 0 ? std::next(reading) : m_Readings.erase(reading);
}

void CWeather::GiveUpWhenDue()
{
    if (retryCount < m_MaxRetryCount)
        return;
    LogEngineMessage("Giving up.");
    m_AutomaticUpdate = false;
    // The scene's next request then starts at once.
    m_LastRequestTime = 0;
    ReportFailure();
}

void CWeather::RequestUpdate()
{
    if (!HasServer())
        return;
    const int64_t now = Now();
    if (!m_Reply)
    {
        m_Reply = std::make_unique<WeatherReply>();
    }
    else
    {
        if (m_Reply->status.load(std::memory_order_acquire) == WeatherReply::kInFlight)
            return;
        if (static_cast<float>(now - m_LastRequestTime) < std::min(m_UpdateInterval, m_RetryTime))
            return;
    }
    m_Reply->Reset();
    m_RequestPending = true;
    m_AutomaticUpdate = true;
    m_LastRequestTime = now;
    StartRequest();
}

int32_t CWeather::ChooseIcon(const WeatherReading& reading) const
{
    int32_t code = 1;
    if (reading.cloudiness >= m_CloudinessLow)
        code = 7;
    if (reading.cloudiness >= m_CloudinessHigh)
        code = 3;
    if (reading.flagB)
        code = reading.cloudiness > kHeavyCloudiness ? 2 : 4;
    else if (reading.flagA)
        code = 5;
    if (reading.flagC)
        code = 6;
    return code;
}

void CWeather::ApplyReading(WeatherPlace& place, const WeatherReading& reading) const
{
    place.temperature = static_cast<int32_t>(std::trunc(reading.temperature));
    place.day = sunDirection.dotProduct(place.position) > 0.0f;
    place.iconCode = ChooseIcon(reading);
    place.generation = m_SuccessCount;
}

std::wstring CWeather::TemperatureText(int32_t celsius, bool inCelsius)
{
    // Fahrenheit from the whole degrees Celsius, truncated.
    const int32_t degrees = inCelsius ? celsius
                                       : static_cast<int32_t>(static_cast<double>(static_cast<float>(celsius)) *
                                                                  1.8 +
                                                              32.0);
    return std::to_wstring(degrees) + L'\u00B0';
}

void CWeather::CreateCaptions(size_t batch)
{
    if (batch >= kBatches)
        return;
    m_IconBatches[batch] = std::make_unique<CWeatherImages>(m_SceneManager, m_IconSize);
    m_CaptionBatches[batch] = std::make_unique<CCaptionBatch>(m_SceneManager, m_Font, "", "OrbellineText");
    CWeatherImages& icons = *m_IconBatches[batch];
    CCaptionBatch& captions = *m_CaptionBatches[batch];
    for (WeatherPlace* place : m_Places)
    {
        if (place->batchIndex != batch)
            continue;
        const auto reading = m_Readings.find(place->weatherID);
        if (reading != m_Readings.end())
            ApplyReading(*place, reading->second);
        place->iconHandle = icons.AddIcon(place->iconCode, place->day);
        place->captionHandle =
            captions.AddCaption(TemperatureText(place->temperature, useCelsius), m_TextColour, 0, false);
    }
    icons.Build();
    captions.Build();
    captions.SetShadowColor(Ogre::ColourValue::Black);
    for (Ogre::Entity* entity : icons.GetEntities())
        entity->setRenderQueueGroup(kBatchQueueGroups[batch]);
    for (Ogre::Entity* entity : captions.GetEntities())
        if (entity != nullptr)
            entity->setRenderQueueGroup(kBatchQueueGroups[batch]);
}

CWeather::PlaceLayout CWeather::LayOut(const WeatherPlace& place) const
{
    const float s = place.scale;
    const float w = CWeatherImages::WidthFactor(place.iconCode, place.day);
    const float side = place.captionOnTheLeft ? -1.0f : 1.0f;
    PlaceLayout layout{};
    layout.iconX = place.anchor[0] + side * m_IconDisplacement[0] * s;
    layout.iconY = place.anchor[1] + m_IconDisplacement[1] * s;
    layout.iconWidth = w * m_IconSize[0] * s;
    layout.iconHeight = m_IconSize[1] * s;
    layout.captionX = layout.iconX + (w * m_IconSize[0] + m_CaptionDisplacement[0] - m_IconSize[0]) * s;
    layout.captionY = layout.iconY + m_CaptionDisplacement[1] * s;
    if (place.captionOnTheLeft && place.batchIndex < kBatches)
    {
        // The icon stands left of the caption, which ends at the displaced anchor.
        // The caption's width as drawn: font units at the caption's line height.
        const float width = m_CaptionBatches[place.batchIndex]->GetCaptionSize(place.captionHandle).x;
        const float lineHeight = m_Font != nullptr ? m_Font->GetLineHeight() : 0.0f;
        const float textWidth = lineHeight > 0.0f ? width * s * m_CaptionSize / lineHeight : 0.0f;
        const float shift = layout.iconWidth + textWidth + (m_CaptionDisplacement[0] - m_IconSize[0]) * s;
        layout.captionX -= shift;
        layout.iconX -= shift;
    }
    return layout;
}

void CWeather::UpdateIcons()
{
    for (WeatherPlace* place : m_DrawList)
    {
        if (place->batchIndex >= kBatches)
            continue;
        const PlaceLayout layout = LayOut(*place);
        const float position[2] = {layout.captionX, layout.captionY};
        // Captions of the weather are never darkened on the night side.
        m_CaptionBatches[place->batchIndex]->SetCaptionParameters(place->captionHandle, position,
                                                                  place->scale * m_CaptionSize, place->alpha, 1.0f);
        m_IconBatches[place->batchIndex]->SetIconParameters(
            place->iconHandle, Ogre::Vector4(layout.iconX, layout.iconY, place->scale, place->alpha));
    }
    m_DrawList.clear();
    for (size_t batch = 0; batch < kBatches; ++batch)
    {
        m_IconBatches[batch]->Update();
        m_CaptionBatches[batch]->Update();
    }
}

void CWeather::RegisterPlace(WeatherPlace* place)
{
    if (std::find(m_Places.begin(), m_Places.end(), place) == m_Places.end())
        m_Places.push_back(place);
}

bool CWeather::DrawPlace(WeatherPlace* place)
{
    if (place->generation != m_SuccessCount)
        return false;
    m_DrawList.push_back(place);
    return true;
}

CCaptionBatch::Rect CWeather::IconRect(const WeatherPlace& place) const
{
    const PlaceLayout layout = LayOut(place);
    return CCaptionBatch::Rect{layout.iconX, layout.iconY, layout.iconWidth, layout.iconHeight};
}

CCaptionBatch::Rect CWeather::CaptionRect(const WeatherPlace& place) const
{
    if (place.batchIndex >= kBatches)
        return CCaptionBatch::Rect{};
    return m_CaptionBatches[place.batchIndex]->GetCaptionRect(place.captionHandle);
}
}
