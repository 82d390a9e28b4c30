#pragma once

#include "Orbelline/App/Orbelline.h"

namespace Orbelline3D
{
// The reduced globe: no coordinate grid, no time zones, no starry sky (the
// low space backdrop instead) and no objects database, hence no picker,
// highlighter, labels or spline captions. Everything else is the globe's.
class COrbellineLite : public COrbelline
{
public:
    COrbellineLite();
};
}
