#pragma once

#include "Tickerand/Tickerand/Tickerand.h"

// The reduced Tickerand: the same clock in silver from its own, lighter
// scene file "clocklite.sss".
class TickerandLite : public Tickerand
{
public:
    TickerandLite();
};
