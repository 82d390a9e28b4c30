#include "StoreProduct.h"

StoreProduct::StoreProduct(std::string id)
    : m_Id(std::move(id))
{
}

StoreProduct::~StoreProduct() = default;

bool StoreProduct::IsInstalled() const
{
    return false;
}
