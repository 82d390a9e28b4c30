#include "Orbelline/Weather/Weather.h"

#include <algorithm>

namespace Orbelline3D
{
void CWeather::RegisterPlace(WeatherPlace* place)
{
    if (std::find(m_RegisteredPlaces.begin(), m_RegisteredPlaces.end(), place) == m_RegisteredPlaces.end())
        m_RegisteredPlaces.push_back(place);
}

bool CWeather::DrawPlace(WeatherPlace* place)
{
    if (place->index != currentIndex)
        return false;
    m_PlacesToDraw.push_back(place);
    return true;
}
}
