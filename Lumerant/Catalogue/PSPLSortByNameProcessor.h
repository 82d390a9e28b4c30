#pragma once

#include "PSProductListProcessor.h"

// Sorts by name, comparing UTF-16 code units exactly (capitals first).
class PSPLSortByNameProcessor : public PSProductListProcessor
{
public:
    PSProductListPtr Process(PSProductListPtr list) override;
};
