#pragma once

#include <string>

// The Thistlebourne kit: heather hills down to a quiet stream
// ("thistlebourne.SSS") with its sky, the values, the pictures and the tones.
namespace ThistlebourneKit
{
bool Write(const std::string& folder);
}
