#pragma once

#include "PSProductListProcessor.h"

// Sorts newest first; products without a valid date go last.
class PSPLSortByReleaseDateProcessor : public PSProductListProcessor
{
public:
    PSProductListPtr Process(PSProductListPtr list) override;
};
