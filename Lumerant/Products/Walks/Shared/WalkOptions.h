#pragma once

#include <map>
#include <string>

namespace Walks
{
// Whether a scene option leaves its feature on: every text but exactly
// "False" does, and so does a missing option (the hosts put only a few
// options into the map).
bool OptionOn(const std::map<std::string, std::string>& options, const std::string& name);
}
