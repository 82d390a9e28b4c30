#pragma once

#include <QLocale>

// Where the user's territory comes from: the system locale unless a test
// puts a source of its own in place.
using TerritorySource = QLocale::Territory (*)();

// Replaces the territory source; nullptr goes back to the system locale's.
// Any thread.
void SetTerritorySource(TerritorySource source);

// The temperature unit the globe shows until the user picks one: Fahrenheit
// for a user in the United States or Belize, Celsius everywhere else. Any
// thread.
bool DefaultUseCelsius();
