#include "PSPLDefaultProcessor.h"
#include "PSPLSortByNameProcessor.h"
#include "PSPLSortByPopularityProcessor.h"
#include "PSPLSortByReleaseDateProcessor.h"

#include "Lumerant/TestSupport/CatalogueTestApp.h"

#include <gtest/gtest.h>

namespace
{
PSProductPtr Product(int id, const QString& name, const QVariant& date = QVariant())
{
    QVariantHash entry{{"code", id}, {"name", name}};
    if (date.isValid())
        entry.insert("release_date", date);
    return std::make_shared<PSProduct>(entry);
}

QStringList Names(const PSProductListPtr& list)
{
    QStringList names;
    for (size_t i = 0; i < list->Size(); ++i)
        names.append(list->At(i)->GetName());
    return names;
}

PSProductListPtr Catalogue()
{
    auto list = std::make_shared<PSProductList>();
    list->Add(Product(1, "apple", QDateTime(QDate(2020, 6, 1), QTime(0, 0))));
    list->Add(Product(3, "Zebra", QDateTime(QDate(2024, 2, 1), QTime(0, 0))));
    list->Add(Product(2, "Mole"));
    list->Add(Product(7, "Otter", QDateTime(QDate(2022, 1, 1), QTime(0, 0))));
    return list;
}
}

TEST(SortProcessors, DefaultKeepsTheListItself)
{
    CatalogueTestApp app("sort-default");
    const PSProductListPtr list = Catalogue();
    EXPECT_EQ(PSPLDefaultProcessor().Process(list), list);
}

TEST(SortProcessors, NameComparesCodeUnitsExactly)
{
    CatalogueTestApp app("sort-name");
    const PSProductListPtr list = Catalogue();
    EXPECT_EQ(Names(PSPLSortByNameProcessor().Process(list)), (QStringList{"Mole", "Otter", "Zebra", "apple"}));
    EXPECT_EQ(Names(list), (QStringList{"apple", "Zebra", "Mole", "Otter"}));
}

TEST(SortProcessors, ReleaseDateNewestFirstUndatedLast)
{
    CatalogueTestApp app("sort-date");
    EXPECT_EQ(Names(PSPLSortByReleaseDateProcessor().Process(Catalogue())),
              (QStringList{"Zebra", "Otter", "apple", "Mole"}));
}

TEST(SortProcessors, PopularityListedIdsFirstInTheirOrder)
{
    CatalogueTestApp app("sort-popularity");
    const struct
    {
        QVariant stored;
        QStringList firsts;
    } cases[] = {
        {QVariantList{7, 3}, {"Otter", "Zebra"}},
        {QStringList{"2", "x", "1"}, {"Mole", "apple"}},
        {QString("3"), {"Zebra"}},
    };
    for (const auto& test : cases)
    {
        QSettings().setValue("Product Selection/PSWallpapersOrder", test.stored);
        const QStringList sorted = Names(PSPLSortByPopularityProcessor().Process(Catalogue()));
        EXPECT_EQ(sorted.mid(0, test.firsts.size()), test.firsts) << sorted.join(',').toStdString();
        EXPECT_EQ(sorted.size(), 4);
    }
    QSettings().remove("Product Selection/PSWallpapersOrder");
    EXPECT_EQ(PSPLSortByPopularityProcessor().Process(Catalogue())->Size(), 4u);
}
