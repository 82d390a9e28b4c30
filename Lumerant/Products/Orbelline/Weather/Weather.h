#pragma once

#include "Orbelline/Weather/WeatherPlace.h"

#include <cstdint>
#include <vector>

namespace Orbelline3D
{
class CCaptionBatch;

// The weather layer's places and what it draws of them in a frame, as the
// globe's objects groups fill them.
class CWeather
{
public:
    // One {x, y, size} square of an icon picture.
    struct IconItem
    {
        float x = 0.0f;
        float y = 0.0f;
        float size = 0.0f;
    };
    struct IconEntry
    {
        std::vector<IconItem> items;
    };
    struct IconSet
    {
        std::vector<IconEntry> entries;
        float widthFactor = 1.0f;
        float heightFactor = 1.0f;
    };
    // What the places of one set are drawn with.
    struct PlaceSet
    {
        IconSet icons;
        // The temperature captions; not owned, null while there are none.
        CCaptionBatch* captions = nullptr;
    };

    virtual ~CWeather() = default;

    // Adds a place once; a place already registered stays where it is.
    void RegisterPlace(WeatherPlace* place);
    // Queues the place for this frame when it belongs to the current index;
    // true when it was queued.
    bool DrawPlace(WeatherPlace* place);

    const std::vector<WeatherPlace*>& GetRegisteredPlaces() const { return m_RegisteredPlaces; }
    const std::vector<WeatherPlace*>& GetPlacesToDraw() const { return m_PlacesToDraw; }

    // Data has arrived and the places may be drawn.
    bool ready = false;
    // The index of the places shown now.
    int32_t currentIndex = 0;
    // Indexed by a place's set index.
    std::vector<PlaceSet> placeSets;

protected:
    std::vector<WeatherPlace*> m_RegisteredPlaces;
    // Emptied by the layer once drawn.
    std::vector<WeatherPlace*> m_PlacesToDraw;
};
}
