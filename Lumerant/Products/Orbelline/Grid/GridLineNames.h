#pragma once

#include <cstdint>
#include <string>

class TuningControl;

namespace Orbelline3D
{
// The name a grid line shows: the label of the first object the database
// links to its scene object, else the scene-object name itself; and that
// object's id, 0 when none.
struct LineName
{
    std::wstring label;
    uint32_t objectId = 0;
    bool known = false;
};
LineName LookUpLineName(const std::string& sceneObjectName);

// The objects database's language and a dot ("en." without a database).
std::string LanguagePrefix();

// The language-dependent tuning value of X (prefix + language + "." + X),
// made from the English one (made with the default) when missing; making
// it calls its links.
float LanguageValue(TuningControl* tuning, const std::string& prefix, const std::string& name, float defaultValue);
}
