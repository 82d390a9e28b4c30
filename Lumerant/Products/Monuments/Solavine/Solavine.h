#pragma once

#include "Monuments/Base/MonumentsBase.h"

// The monuments in the plain light of the family scene.
class Solavine : public MonumentsBase
{
public:
    Solavine()
        : MonumentsBase("Solavine.SSS")
    {
    }
};
