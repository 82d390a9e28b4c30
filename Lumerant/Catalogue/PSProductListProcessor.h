#pragma once

#include "PSProductList.h"

// A step that turns a product list into another (a sort order or a filter).
// The input stays unchanged; the result is the input itself or a new list.
class PSProductListProcessor
{
public:
    virtual ~PSProductListProcessor() = default;
    virtual PSProductListPtr Process(PSProductListPtr list) = 0;
};
