#pragma once

#include <string>
#include <vector>

class CTuningControlListener;
class CUnit;

// How LinkUnitSpeeds names and starts the links.
struct UnitSpeedLinkOptions
{
    // Made speed dependent, in this order, where the unit has them.
    std::vector<std::string> animations = {"Walk", "Run"};
    // Spaces of "OrigName" become "_" in the parameter names.
    bool underscoreSpaces = false;
    // The parameters are made with these values where the tuning lacks them
    // (before the link, which otherwise starts them at 0); below 0: not made.
    float defaultSpeed = -1.0f;
    float defaultReferenceSpeed = -1.0f;
};

// Ties the walking speed of scripted people to the scene's tuning: a unit
// whose script set the variable "OrigName" to N gets one link on
// ("Units.People.Speeds." + N, "Units.People.OrigSpeeds." + N) that sets its
// speed to the first value and plays each of the named animations it has at
// that speed over the second (the speed at which it plays at its own rate),
// at once. Units of one name share the pair. The link fires when it is added
// and on every change, and lives as long as the listener's links; the units
// must outlive them. A unit without "OrigName" keeps the speed its script
// gives it. Load thread, then wherever tuning changes.
void LinkUnitSpeeds(CTuningControlListener& listener, const std::vector<CUnit*>& units,
                    const UnitSpeedLinkOptions& options);
void LinkUnitSpeeds(CTuningControlListener& listener, const std::vector<CUnit*>& units,
                    const std::vector<std::string>& animations = {"Walk", "Run"});
