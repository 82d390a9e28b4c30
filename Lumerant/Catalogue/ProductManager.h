#pragma once

#include "PSProductList.h"
#include "PSProductListProcessor.h"

#include <QObject>

#include <memory>

// Holds the catalogue: the list of all products read from
// "Wallpapers.plist" and the visible list (filtered by the selected tags,
// then sorted).
class ProductManager : public QObject
{
    Q_OBJECT

public:
    // The one manager, created on the first call; deleting it clears the instance.
    static ProductManager* Instance();
    ~ProductManager() override;

    // Reads the catalogue of the working folder; false (and logged) when it
    // cannot be read or holds no visible product.
    bool LoadProducts();
    // Rebuilds the visible list from all products with the filter and the sort order.
    void UpdateProductList();

    const PSProductListPtr& GetAllProducts() const { return m_allProducts; }
    const PSProductListPtr& GetProductList() const { return m_productList; }
    void SetFilterProcessor(std::shared_ptr<PSProductListProcessor> processor);
    void SetSortProcessor(std::shared_ptr<PSProductListProcessor> processor);

signals:
    void ProductsLoaded();
    void ProductListChanged(const PSProductListPtr& list);

private:
    ProductManager();

    PSProductListPtr m_allProducts;
    PSProductListPtr m_productList;
    std::shared_ptr<PSProductListProcessor> m_filterProcessor;
    std::shared_ptr<PSProductListProcessor> m_sortProcessor;
};
