#pragma once

#include "PSProductListProcessor.h"

#include <vector>

// Sorts by the popularity order that the popularity data stored
// ("Product Selection/PSWallpapersOrder"); unlisted products go last.
class PSPLSortByPopularityProcessor : public PSProductListProcessor
{
public:
    PSPLSortByPopularityProcessor();

    PSProductListPtr Process(PSProductListPtr list) override;

private:
    size_t Position(int productId) const;

    std::vector<int> m_Order;
};
