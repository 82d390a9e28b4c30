#pragma once

#include "Braziel/Braziel/Braziel.h"

// The fireside drawn with less: the same scene on its own main pack
// ("braziel_lite.SSS"), with fewer logs and flames.
class BrazielLite : public Braziel
{
public:
    BrazielLite() { SetMainPackName("braziel_lite.SSS"); }
};
