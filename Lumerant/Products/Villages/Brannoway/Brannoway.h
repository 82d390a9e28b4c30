#pragma once

#include "Villages/Verdancy/Verdancy.h"

// The festive lake village: Verdancy on "brannoway.SSS" with the village's
// default music, its hearts and ribbons ("(Hearts|Ribbons).*") drawn opaque
// and the ribbons' pictures unfiltered, each ribbon unit on a sampler of its
// own. Set-up on the load thread.
class Brannoway : public Verdancy
{
public:
    Brannoway();

    bool createScene() override;
};
