#pragma once

#include <string>

// The sky-map grid's values: "SkyGrid.txt", the look of its lines, captions
// and horizon band under "StarrySkyGrid.", with the globe radius and the
// sky-map observer's height that its horizon reads. The scenes that show the
// grid load it beside their own values; its lines and names come from the
// objects database and the dash from the grid's "Dash.png".
namespace SkyGridPacks
{
bool Write(const std::string& folder);
// The values file's text, for scenes that join it to values of their own.
const char* Values();
}
