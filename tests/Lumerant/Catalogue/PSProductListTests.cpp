#include "PSProductList.h"

#include "Lumerant/TestSupport/CatalogueTestApp.h"
#include "Rand15.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
class PSProductListTest : public ::testing::Test
{
protected:
    PSProductListTest()
        : m_App("product-list")
    {
    }

    static PSProductPtr Product(int id, bool hidden = false)
    {
        return std::make_shared<PSProduct>(QVariantHash{{"code", id}, {"hidden", hidden}});
    }

    static PSProductListPtr ListOf(const std::vector<PSProductPtr>& products)
    {
        auto list = std::make_shared<PSProductList>();
        for (const PSProductPtr& product : products)
            list->Add(product);
        return list;
    }

    CatalogueTestApp m_App;
};
}

TEST_F(PSProductListTest, HoldsOnlyVisibleProductsAndAnswersLookUps)
{
    const PSProductPtr a = Product(1), b = Product(34), hidden = Product(5, true);
    const PSProductListPtr list = ListOf({a, nullptr, hidden, b});
    ASSERT_EQ(list->Size(), 2u);
    EXPECT_EQ(list->At(0), a);
    EXPECT_EQ(list->At(2), nullptr);
    EXPECT_EQ(list->IndexOf(b), 1);
    EXPECT_EQ(list->IndexOf(hidden), -1);
    EXPECT_TRUE(list->Contains(a));
    EXPECT_FALSE(list->Contains(Product(1))) << "identity, not equal ids";
    EXPECT_EQ(list->FindById(34), b);
    EXPECT_EQ(list->FindById(4), b) << "the old id of the renumbered scene";
    EXPECT_EQ(list->FindById(99), nullptr);
    EXPECT_EQ(list->GetIds(), (std::vector<int>{1, 34}));

    list->RemoveAt(2);
    EXPECT_EQ(list->Size(), 2u);
    list->RemoveAt(0);
    EXPECT_EQ(list->GetIds(), std::vector<int>{34});
    EXPECT_EQ(list->GetNextProduct(nullptr, true), b) << "a removed product leaves the shuffle order too";
    EXPECT_EQ(list->GetNextProduct(nullptr, true), b);
}

TEST_F(PSProductListTest, TheFirstAddedProductIsTheFirstRandomChoice)
{
    for (unsigned seed : {1u, 2u, 3u, 12345u})
    {
        SeedRand15(seed);
        const PSProductPtr a = Product(1), b = Product(2), c = Product(3);
        const PSProductListPtr list = ListOf({a, b, c});
        EXPECT_EQ(list->GetNextProduct(b, true), a) << seed;
    }
}

TEST_F(PSProductListTest, RandomChoicesUseEachProductOnceBeforeRefilling)
{
    SeedRand15(99u);
    std::vector<PSProductPtr> products;
    for (int id = 1; id <= 6; ++id)
        products.push_back(Product(id));
    const PSProductListPtr list = ListOf(products);

    std::set<PSProductPtr> round;
    PSProductPtr current;
    for (int i = 0; i < 6; ++i)
    {
        current = list->GetNextProduct(current, true);
        round.insert(current);
    }
    EXPECT_EQ(round.size(), 6u);

    // The refill is the same for every list with these products.
    const PSProductListPtr other = ListOf(products);
    for (int i = 0; i < 6; ++i)
        other->GetNextProduct(nullptr, true);
    for (int i = 0; i < 12; ++i)
    {
        const PSProductPtr next = list->GetNextProduct(current, true);
        EXPECT_NE(next, current);
        EXPECT_EQ(other->GetNextProduct(current, true), next);
        current = next;
    }
}

TEST_F(PSProductListTest, RandomChoiceSkipsTheCurrentProductUnlessItIsAllThatIsLeft)
{
    const PSProductPtr a = Product(1), b = Product(2);
    const PSProductListPtr list = ListOf({a, b});
    EXPECT_EQ(list->GetNextProduct(a, true), b);
    EXPECT_EQ(list->GetNextProduct(a, true), b) << "refilled, and a is dropped as the current product";

    const PSProductListPtr single = ListOf({a});
    EXPECT_EQ(single->GetNextProduct(a, true), a);
    EXPECT_EQ(std::make_shared<PSProductList>()->GetNextProduct(a, true), a);
    EXPECT_EQ(std::make_shared<PSProductList>()->GetNextProduct(a, false), a);
}

TEST_F(PSProductListTest, NextInOrderIsTheNextAvailableProductCyclically)
{
    const PSProductPtr p0 = Product(10), p1 = Product(11), p2 = Product(12), stranger = Product(13);
    const PSProductListPtr list = ListOf({p0, p1, p2});
    EXPECT_EQ(list->GetNextProduct(p0, false), p1);
    EXPECT_EQ(list->GetNextProduct(p2, false), p0);
    EXPECT_EQ(list->GetNextProduct(stranger, false), p0);
    EXPECT_EQ(list->GetNextProduct(nullptr, false), p0);

    PSProductList::SetAvailabilityTest([p2](PSProductPtr product) { return product != p2; });
    EXPECT_EQ(list->GetNextProduct(p1, false), p0);
    EXPECT_EQ(list->CountAvailable(), 2u);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(list->GetNextProduct(nullptr, true), p2) << "unavailable products are never chosen";

    PSProductList::SetAvailabilityTest([p1](PSProductPtr product) { return product == p1; });
    EXPECT_EQ(list->GetNextProduct(p1, false), p1) << "only the current product is available";
    EXPECT_EQ(list->GetNextProduct(p1, true), p1);
}

TEST_F(PSProductListTest, FilterAndSortedMakeNewListsAndLeaveTheirSourceAlone)
{
    const PSProductPtr a = Product(3), b = Product(1), c = Product(2);
    const PSProductListPtr list = ListOf({a, b, c});

    const PSProductListPtr odd = list->Filter([](PSProductPtr product) { return product->GetId() % 2 == 1; });
    EXPECT_EQ(odd->GetIds(), (std::vector<int>{3, 1}));
    const PSProductListPtr sorted =
        list->Sorted([](PSProductPtr x, PSProductPtr y) { return x->GetId() < y->GetId(); });
    EXPECT_EQ(sorted->GetIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(sorted->At(0), b);
    EXPECT_EQ(list->GetIds(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(sorted->GetNextProduct(b, true), c) << "a sorted list refills its empty shuffle order";
}
