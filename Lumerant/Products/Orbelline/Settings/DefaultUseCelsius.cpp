#include "Orbelline/Settings/DefaultUseCelsius.h"

#include <atomic>

namespace
{
QLocale::Territory SystemTerritory()
{
    return QLocale::system().territory();
}

std::atomic<TerritorySource> g_TerritorySource{&SystemTerritory};
}

void SetTerritorySource(TerritorySource source)
{
    g_TerritorySource.store(source ? source : &SystemTerritory);
}

bool DefaultUseCelsius()
{
    const QLocale::Territory territory = g_TerritorySource.load()();
    return territory != QLocale::UnitedStates && territory != QLocale::Belize;
}
