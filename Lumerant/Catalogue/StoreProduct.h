#pragma once

#include <QMetaType>

#include <memory>
#include <string>

// A product of the content store, known by its id: the application id, a
// full stop and the scene id ("LumerantWin.tarnwick"). Always held by
// shared pointer.
class StoreProduct
{
public:
    explicit StoreProduct(std::string id);
    virtual ~StoreProduct();
    StoreProduct(const StoreProduct&) = delete;
    StoreProduct& operator=(const StoreProduct&) = delete;

    const std::string& GetId() const { return m_Id; }
    // Whether content of this product is on disk and can be played.
    virtual bool IsInstalled() const;

private:
    const std::string m_Id;
};

using TStoreProductPtr = std::shared_ptr<StoreProduct>;
Q_DECLARE_METATYPE(TStoreProductPtr)
