#pragma once

#include "PSProduct.h"

#include <functional>
#include <memory>
#include <vector>

class PSProductList;
using PSProductListPtr = std::shared_ptr<PSProductList>;

// An ordered list of catalogue products with a second, shuffled order from
// which random choices of the next product are taken.
class PSProductList
{
public:
    using Predicate = std::function<bool(PSProductPtr)>;
    using Comparator = std::function<bool(PSProductPtr, PSProductPtr)>;

    // Appends a visible product and puts it at a random place of the shuffle
    // order (never at its end); null and hidden products are ignored.
    void Add(const PSProductPtr& product);
    void RemoveAt(size_t index);
    // Moves the product at from to position to, shifting those between by
    // one; the shuffle order stays. Nothing when either is out of range.
    void Move(size_t from, size_t to);

    size_t Size() const { return m_Products.size(); }
    PSProductPtr At(size_t index) const;
    int IndexOf(const PSProductPtr& product) const;
    bool Contains(const PSProductPtr& product) const;
    // The first product with the id; id 4 stands for the scene that now has id 34.
    PSProductPtr FindById(int id) const;
    std::vector<int> GetIds() const;
    size_t CountAvailable() const;

    // The product to play after current: the next available one in list
    // order, or, when random, one of the shuffle order that differs from current.
    PSProductPtr GetNextProduct(const PSProductPtr& current, bool random);

    PSProductListPtr Filter(const Predicate& predicate) const;
    PSProductListPtr Sorted(const Comparator& goesBefore) const;

    // Whether a product can be played now; every product until the content
    // store installs the test that knows about downloadable content.
    static bool IsAvailable(const PSProductPtr& product);
    static void SetAvailabilityTest(Predicate test);
    // Whether a product comes with the program, without downloadable content;
    // every product until the content store installs the test that knows.
    static bool IsBuiltIn(const PSProductPtr& product);
    static void SetBuiltInTest(Predicate test);

private:
    PSProductPtr NextInOrder(const PSProductPtr& current) const;
    PSProductPtr NextShuffled(const PSProductPtr& current);
    void RefillShuffleOrder();

    std::vector<PSProductPtr> m_Products;
    std::vector<PSProductPtr> m_ShuffleOrder;
};

Q_DECLARE_METATYPE(PSProductListPtr)
