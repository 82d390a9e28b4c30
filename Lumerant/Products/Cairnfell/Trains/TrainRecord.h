#pragma once

#include "Cairnfell/Smoke/CParticleSystem.h"

#include <memory>
#include <vector>

class Object;

namespace Cairnfell3D
{
// One train: the scene objects of its nodes ("Train_<n>_01", "Train_<n>_02",
// ...; the first one measures the run and the distance to the train's sound)
// and the smoke of its locomotive's chimneys.
struct TrainRecord
{
    std::vector<Object*> objects;
    std::vector<std::shared_ptr<Smoke::CParticleSystem>> smokes;
};
}
