#pragma once

#include "Orbelline/Captions/CaptionBatch.h"
#include "Orbelline/Weather/WeatherImages.h"
#include "Orbelline/Weather/WeatherPlace.h"
#include "Orbelline/Weather/WeatherReading.h"
#include "Orbelline/Weather/WeatherReply.h"

#include <CPowerManagerObject.h>
#include <CTuningControlListener.h>
#include <LocalClock.h>
#include <WallClockSeams.h>

#include <OgreColourValue.h>
#include <OgreVector.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TextureFont;

namespace Orbelline3D
{
// The weather layer of the globe: beside the label of every city and station
// that the feed has data for, an icon of its sky (by day or by night) and its
// temperature. It schedules requests of the feed, reads the replies, keeps
// the latest reading of every registered place and places icons and captions every
// frame where the objects groups put the labels. Fetching is the
// transport's: a subclass starts a worker that fills the reply record and
// publishes its status last; the layer runs on the render thread only.
class CWeather : public CPowerManagerObject, public CTuningControlListener
{
public:
    static constexpr size_t kBatches = 3;

    // A temperature caption: whole degrees Celsius, or Fahrenheit from them,
    // and the degree sign ("14°", "-5°").
    static std::wstring TemperatureText(int32_t celsius, bool inCelsius);

    CWeather(Ogre::SceneManager* sceneManager, TextureFont* font, TuningControl* tuning);
    ~CWeather() override;

    // True in the frame in which new weather was taken over.
    bool IsAnimating() override { return m_UpdatedThisFrame; }
    bool HasMovingObjects() override { return false; }

    // Once a frame, after the sun direction was written and the objects groups
    // filled the draw list: takes over a finished reply, schedules the next
    // request and places the icons and captions.
    void Update(bool);
    // Starts a request unless one runs or the last one started too recently;
    // with no server to ask nothing starts.
    void RequestUpdate();
    // Places this frame's icons and captions; with an empty draw list it hides them all.
    void UpdateIcons();
    // Takes every place off this frame's draw list.
    void ClearDrawList() { m_DrawList.clear(); }
    // Rebuilds the icons and captions of one batch (0, 1 or 2) from the readings.
    void CreateCaptions(size_t batch);

    // For the objects groups: a place joins the layer once.
    void RegisterPlace(WeatherPlace* place);
    // Queues the place for this frame when it shows the latest reply's data;
    // true when it was queued.
    bool DrawPlace(WeatherPlace* place);
    // Some reply was taken over: the objects groups make room for the labels.
    bool HasReadings() const { return m_SuccessCount > 0; }

    // {x, y, width, height} in caption-batch pixels where the place's icon and
    // its temperature stand (at the anchor the objects group last wrote).
    CCaptionBatch::Rect IconRect(const WeatherPlace& place) const;
    CCaptionBatch::Rect CaptionRect(const WeatherPlace& place) const;

    CWeatherImages* GetIconBatch(size_t batch) const { return m_IconBatches[batch].get(); }
    CCaptionBatch* GetCaptionBatch(size_t batch) const { return m_CaptionBatches[batch].get(); }
    const std::map<int32_t, WeatherReading>& GetReadings() const { return m_Readings; }
    const std::vector<WeatherPlace*>& GetPlaces() const { return m_Places; }
    const std::vector<WeatherPlace*>& GetDrawList() const { return m_DrawList; }
    int32_t GetSuccessCount() const { return m_SuccessCount; }
    bool IsRequestPending() const { return m_RequestPending; }
    bool IsUpdatingAutomatically() const { return m_AutomaticUpdate; }

    // Written by the scene.
    Ogre::Vector3 sunDirection = Ogre::Vector3::UNIT_Y;
    bool useCelsius = false;
    // Consecutive failed requests; the scene sets it to 0 when the weather is switched on.
    int32_t retryCount = 0;
    // Called after each reply taken over.
    std::function<void()> updateCallback;
    // The wall clock the request times are read from (empty: the system's).
    WallClockSeams::Source wallClock;

protected:
    // Called once for each received reply before it is read.
    virtual void OnReplyReceived() = 0;
    // Called once when the layer gives up after repeated failures.
    virtual void ReportFailure() = 0;
    // Starts fetching the feed into the reply record on a worker and returns at once.
    virtual void StartRequest() = 0;
    // Whether a weather server is configured; without one nothing is requested.
    virtual bool HasServer() const = 0;

    // The record the transport's worker fills; null before the first request.
    WeatherReply* GetReply() const { return m_Reply.get(); }

private:
    // Where a place's icon and caption stand in this frame.
    struct PlaceLayout
    {
        float iconX, iconY, iconWidth, iconHeight;
        float captionX, captionY;
    };

    void LinkParameters();
    void RebuildAll();
    void StepImagesTimer();
    // Takes over a finished reply; false when it was rejected (no placement this frame).
    bool ConsumeReply();
    bool TakeOverReply();
    // Keeps the readings of registered places only, so that a feed of ever
    // new ids cannot grow the table.
    void ForgetUnplacedReadings();
    void GiveUpWhenDue();
    void ApplyReading(WeatherPlace& place, const WeatherReading& reading) const;
    int32_t ChooseIcon(const WeatherReading& reading) const;
    PlaceLayout LayOut(const WeatherPlace& place) const;
    int64_t Now() const;

    std::vector<WeatherPlace*> m_DrawList;
    std::vector<WeatherPlace*> m_Places;
    TextureFont* m_Font;
    Ogre::SceneManager* m_SceneManager;
    std::array<std::unique_ptr<CWeatherImages>, kBatches> m_IconBatches;
    std::array<std::unique_ptr<CCaptionBatch>, kBatches> m_CaptionBatches;
    float m_IconDisplacement[2] = {18.0f, 14.0f};
    float m_IconSize[2] = {32.0f, 32.0f};
    float m_CaptionDisplacement[2] = {37.0f, 9.0f};
    Ogre::ColourValue m_TextColour = Ogre::ColourValue::White;
    float m_CaptionSize = 0.3f * 122.0f;
    bool m_LastResult = true;
    bool m_RequestPending = false;
    bool m_AutomaticUpdate = false;
    std::unique_ptr<WeatherReply> m_Reply;
    int32_t m_SuccessCount = 0;
    int64_t m_LastRequestTime = 0;
    int64_t m_LastSuccessTime = 0;
    float m_UpdateInterval = 2100.0f;
    float m_RetryTime = 150.0f;
    int32_t m_MaxRetryCount = 5;
    LocalClock m_ImagesClock;
    float m_ImagesInterval = 5.0f;
    std::map<int32_t, WeatherReading> m_Readings;
    float m_CloudinessLow = 33.0f;
    float m_CloudinessHigh = 66.0f;
    bool m_UpdatedThisFrame = false;
};
}
