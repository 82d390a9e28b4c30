#pragma once

#include "PSProductListProcessor.h"

// Keeps the catalogue order: gives the list itself back.
class PSPLDefaultProcessor : public PSProductListProcessor
{
public:
    PSProductListPtr Process(PSProductListPtr list) override;
};
