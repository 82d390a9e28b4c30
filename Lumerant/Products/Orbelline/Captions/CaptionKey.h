#pragma once

#include <string>

namespace Orbelline3D
{
// A name as the key of its caption's tuning values: every character but an
// ASCII letter, digit or "_" becomes "_" ("New York" is "New_York").
std::string CaptionKey(const std::string& name);
}
