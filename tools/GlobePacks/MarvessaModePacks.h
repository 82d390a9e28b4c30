#pragma once

#include <string>

// The Marvessa mode's values, appended to its values file "Marvessa.txt":
// the fog of its buildings and airplanes, the buildings' level distance, the
// colours of its three named routes and its ships' wakes.
namespace MarvessaModePacks
{
bool Write(const std::string& folder);
}
