#include "ProductManager.h"

#include "PlistReader.h"

#include <QDebug>
#include <QFile>
#include <QXmlStreamReader>

namespace
{
ProductManager* g_Instance = nullptr;

const char* const CatalogueFileName = "Wallpapers.plist";
}

ProductManager* ProductManager::Instance()
{
    if (!g_Instance)
        g_Instance = new ProductManager();
    return g_Instance;
}

ProductManager::ProductManager()
    : m_allProducts(std::make_shared<PSProductList>())
{
    qRegisterMetaType<PSProductPtr>();
    qRegisterMetaType<PSProductListPtr>();
}

ProductManager::~ProductManager()
{
    if (g_Instance == this)
        g_Instance = nullptr;
}

bool ProductManager::LoadProducts()
{
    QFile file(QString::fromLatin1(CatalogueFileName));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        qDebug() << "LoadProducts" << ":" << "Can't open" << file.fileName() << file.errorString();
        return false;
    }
    QXmlStreamReader xml(&file);
    PlistReader reader;
    if (!reader.Read(xml))
    {
        qDebug() << "LoadProducts" << ":" << "Can't read" << file.fileName() << reader.Error();
        return false;
    }
    if (reader.Root().isNull() || !reader.IsRootArray())
    {
        qDebug() << "LoadProducts" << ":" << file.fileName() << "holds no list of scenes.";
        return false;
    }
    for (const QVariant& entry : reader.Root().toList())
        m_allProducts->Add(std::make_shared<PSProduct>(entry.toHash()));
    if (m_allProducts->Size() == 0)
    {
        qDebug() << "LoadProducts" << ":" << file.fileName() << "holds no visible scene.";
        return false;
    }
    UpdateProductList();
    emit ProductsLoaded();
    return true;
}

void ProductManager::UpdateProductList()
{
    PSProductListPtr list = m_filterProcessor ? m_filterProcessor->Process(m_allProducts) : m_allProducts;
    m_productList = m_sortProcessor ? m_sortProcessor->Process(list) : list;
    emit ProductListChanged(m_productList);
}

void ProductManager::SetFilterProcessor(std::shared_ptr<PSProductListProcessor> processor)
{
    m_filterProcessor = std::move(processor);
}

void ProductManager::SetSortProcessor(std::shared_ptr<PSProductListProcessor> processor)
{
    m_sortProcessor = std::move(processor);
}
