#pragma once

#include "PSProductList.h"
#include "PSProductListProcessor.h"

#include <QDateTime>
#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>

class QTimer;

// Decides which scene plays. Holds the catalogue (the list of all products
// read from "Wallpapers.plist"), the visible list (filtered by the selected
// tags, then sorted) and the current playlist's products; chooses the
// start-up product and the next one, and cycles through the playlist once the
// period of "CyclingPeriodNumber" has passed. Every choice ends in
// NextProductChanged; the screensaver controller switches the scene. A
// process-wide object, created on first use; GUI thread.
class ProductManager : public QObject
{
    Q_OBJECT

public:
    // The local date and time now (tests put in their own).
    using Clock = std::function<QDateTime()>;
    // Whether the system has settled after a resume, so that cycling may switch.
    using SettledCheck = std::function<bool()>;

    // The one manager, created on the first call; deleting it clears the instance.
    static ProductManager* Instance();
    ~ProductManager() override;

    // Reads the catalogue of the working folder; false (and logged) when it
    // cannot be read or holds no visible product.
    bool LoadProducts();
    // Turns the playlist of "PlaylistID" into the current playlist; at the
    // first load, a playlist without available products falls back to another
    // playlist, then to a new one of the built-in products.
    void LoadCurrentPlaylist();
    // Makes the stored playlist with the id current; nothing changes when none has it.
    void LoadPlaylistWithID(int id);
    // A new list of the products that come with the program, in catalogue order.
    PSProductListPtr GetBuiltInProducts() const;
    // Rebuilds the visible list from all products with the filter and the sort order.
    void UpdateProductList();
    // Start-up: the last product again, the playlist's first, or (with
    // cycling on) whatever the first cycle check chooses.
    void SelectStartupProduct();
    void SetNextProduct(const PSProductPtr& product);
    // The available product of the playlist after the given one (in order or
    // shuffled); unless forced, never the current product.
    PSProductPtr ChooseNextProduct(const PSProductPtr& after, bool shuffle, bool force);
    // Moves away from a product whose content is about to be replaced or removed.
    void UpdateNextProduct(const PSProductPtr& product);
    // Starts or stops the one-second cycle check after "CycleWallpapers".
    void RestartCycleTimer();
    void CheckCycle();
    void CycleProducts();
    // The cycling period counts from now.
    void SaveProductChangeDate();
    void WriteProductChangeDate(const QVariant& value);

    // The current product: the one last set, else the one of "WallpaperNumber"; may be null.
    PSProductPtr GetCurrentProduct() const;
    const PSProductListPtr& GetAllProducts() const { return m_allProducts; }
    const PSProductListPtr& GetPlaylist() const { return m_playlist; }
    const PSProductListPtr& GetProductList() const { return m_productList; }
    const PSProductPtr& GetNextProduct() const { return m_nextProduct; }
    void SetPlaylist(PSProductListPtr playlist) { m_playlist = std::move(playlist); }
    void SetFilterProcessor(std::shared_ptr<PSProductListProcessor> processor);
    void SetSortProcessor(std::shared_ptr<PSProductListProcessor> processor);
    bool IsCycleTimerRunning() const { return m_cycleTimer != nullptr; }

    // The screensaver controller's new state: paused playback (Idle 2,
    // Paused 3) does not count towards the cycling period.
    void OnPlaybackStateChanged(int state);
    void SetClock(Clock clock);
    void SetSettledCheck(SettledCheck check);

signals:
    void ProductsLoaded();
    void PlaylistLoaded();
    void ProductListChanged(const PSProductListPtr& list);
    void NextProductChanged(const PSProductPtr& product);

public slots:
    void OnNewProductSet(PSProductPtr product);

private:
    ProductManager();

    void StopCycleTimer();
    QDateTime Now() const;

    PSProductListPtr m_allProducts;
    PSProductListPtr m_playlist;
    PSProductListPtr m_productList;
    std::shared_ptr<PSProductListProcessor> m_filterProcessor;
    std::shared_ptr<PSProductListProcessor> m_sortProcessor;
    PSProductPtr m_currentProduct;
    PSProductPtr m_nextProduct;
    QTimer* m_cycleTimer = nullptr;
    bool m_cycledSinceStart = false;
    bool m_playbackPaused = false;
    Clock m_clock;
    SettledCheck m_settledCheck;
};
