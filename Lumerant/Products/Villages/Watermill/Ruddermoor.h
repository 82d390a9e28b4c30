#pragma once

#include "Villages/Watermill/WatermillBase.h"

// The watermill on the moor: the family base on its own scene file, with
// splashes in one colour. Its host sets both after construction.
class Ruddermoor : public WatermillBase
{
};
