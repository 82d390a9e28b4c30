#pragma once

#include "Town/Traffic/ParkedGroup.h"

#include <CRandomSelector.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Town3D
{
class Car;

// A kind of vehicle (sedans, buses...): the templates its cars are cloned
// from, how many drive, and where its parked cars stand.
struct CarKind
{
    std::string name;
    CRandomSelector<std::string> templates;
    uint64_t carCount = 0;
    std::map<std::string, ParkedGroup> parkedGroups;
    // One per parking node, made by the car system.
    std::vector<std::shared_ptr<Car>> parkedCars;
};
}
