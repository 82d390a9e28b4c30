#include "ProductManager.h"

#include "CatalogueFixtures.h"
#include "Lumerant/TestSupport/CatalogueTestApp.h"
#include "Lumerant/TestSupport/MessageCapture.h"
#include "PSPLSortByNameProcessor.h"
#include "PSTagController.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
class ProductManagerTest : public ::testing::Test
{
protected:
    ProductManagerTest()
        : m_App("product-manager")
    {
    }

    ~ProductManagerTest() override { delete ProductManager::Instance(); }

    CatalogueTestApp m_App;
    MessageCapture m_Messages;
};

using CatalogueFixtures::Catalogue;
using CatalogueFixtures::Entry;
}

TEST_F(ProductManagerTest, LoadsTheVisibleEntriesInCatalogueOrder)
{
    m_App.WriteFile("Wallpapers.plist",
                    Catalogue({Entry(2, "Tarnwick", {"autumn"}), Entry(9, "Mistvale", {}, "<key>hidden</key><true/>"),
                               Entry(1, "Brightholm", {"spring"})}));
    ProductManager* manager = ProductManager::Instance();
    int loaded = 0;
    PSProductListPtr announced;
    QObject::connect(manager, &ProductManager::ProductsLoaded, [&loaded] { ++loaded; });
    QObject::connect(manager, &ProductManager::ProductListChanged,
                     [&announced](const PSProductListPtr& list) { announced = list; });

    ASSERT_TRUE(manager->LoadProducts());

    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(manager->GetAllProducts()->GetIds(), (std::vector<int>{2, 1}));
    EXPECT_EQ(manager->GetProductList(), manager->GetAllProducts()) << "no filter, no sort order";
    EXPECT_EQ(announced, manager->GetProductList());
}

TEST_F(ProductManagerTest, VisibleListIsFilteredThenSorted)
{
    m_App.WriteFile("Wallpapers.plist", Catalogue({Entry(1, "Zebra", {"winter"}), Entry(2, "Otter", {"winter"}),
                                                   Entry(3, "Mole", {"summer"})}));
    ProductManager* manager = ProductManager::Instance();
    ASSERT_TRUE(manager->LoadProducts());
    const std::shared_ptr<PSTagController> tags = PSTagController::Instance();
    tags->SelectTag(tags->GetOrCreateTag("winter"));
    manager->SetFilterProcessor(tags);
    manager->SetSortProcessor(std::make_shared<PSPLSortByNameProcessor>());

    manager->UpdateProductList();

    EXPECT_EQ(manager->GetProductList()->GetIds(), (std::vector<int>{2, 1}));
    EXPECT_EQ(manager->GetAllProducts()->GetIds(), (std::vector<int>{1, 2, 3}));
}

TEST_F(ProductManagerTest, UnusableCataloguesFailWithAClearReasonAndEmitNothing)
{
    const struct
    {
        const char* name;
        QByteArray document;
        const char* reason;
    } cases[] = {
        {"missing", QByteArray(), "Can't open"},
        {"not a property list", "Wallpapers of the year", "Can't read"},
        {"unknown value", Catalogue({Entry(1, "A", {}, "<key>speed</key><real>1.5</real>")}), "<real> is not a value"},
        {"cut short", Catalogue({Entry(1, "A")}).left(80), "Premature end of document"},
        {"dictionary root", CatalogueFixtures::Definitions({{"A", {"name=A"}}}), "holds no list of scenes"},
        {"empty plist", "<plist/>", "holds no list of scenes"},
        {"only hidden", Catalogue({Entry(1, "A", {}, "<key>hidden</key><true/>")}), "holds no visible scene"},
    };
    for (const auto& test : cases)
    {
        QFile::remove(QDir(m_App.WorkDir()).filePath("Wallpapers.plist"));
        if (!test.document.isNull())
            m_App.WriteFile("Wallpapers.plist", test.document);
        delete ProductManager::Instance();
        ProductManager* manager = ProductManager::Instance();
        bool emitted = false;
        QObject::connect(manager, &ProductManager::ProductsLoaded, [&emitted] { emitted = true; });
        MessageCapture::Clear();

        EXPECT_FALSE(manager->LoadProducts()) << test.name;
        EXPECT_FALSE(emitted) << test.name;
        const QStringList messages = MessageCapture::Messages();
        ASSERT_EQ(messages.size(), 1) << test.name;
        EXPECT_TRUE(messages[0].startsWith("LoadProducts : ")) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(test.reason)) << test.name << ": " << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains("Wallpapers.plist")) << messages[0].toStdString();
    }
}

TEST_F(ProductManagerTest, AuthoredCatalogueLoadsWithDefinedTagsAndUniqueIds)
{
    const QDir source(QString::fromStdString(TestPaths::SourceDir()) + "/resources/Catalogue");
    for (const char* name : {"Wallpapers.plist", "Tags.plist", "TagGroups.plist"})
    {
        QFile file(source.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        m_App.WriteFile(name, file.readAll());
    }
    ProductManager* manager = ProductManager::Instance();
    ASSERT_TRUE(manager->LoadProducts()) << MessageCapture::Messages().join('\n').toStdString();

    const PSProductListPtr all = manager->GetAllProducts();
    EXPECT_GE(all->Size(), 47u);
    std::set<int> ids;
    std::set<std::string> classes;
    const std::shared_ptr<PSTagController> tags = PSTagController::Instance();
    for (size_t i = 0; i < all->Size(); ++i)
    {
        const PSProductPtr product = all->At(i);
        EXPECT_TRUE(ids.insert(product->GetId()).second) << "duplicate id " << product->GetId();
        EXPECT_NE(product->GetId(), 4) << "id 4 is reserved for the renumbered scene";
        EXPECT_FALSE(product->GetName().isEmpty());
        classes.insert(product->GetClassName());
        for (const PSTagPtr& tag : product->GetTags())
            EXPECT_EQ(tags->GetTagDefinitions().count(tag->GetName()), 1u) << tag->GetName().toStdString();
    }
    EXPECT_EQ(classes.size(), 47u) << "every scene host class has an entry";
    for (const std::string& name : classes)
        EXPECT_EQ(name.substr(name.size() - 9), "Wallpaper") << name;
    EXPECT_FALSE(tags->GetGroupNames().empty());
}
