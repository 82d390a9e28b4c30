#include "ProductManager.h"

#include "PlaylistController.h"
#include "PlistReader.h"
#include "Settings.h"

#include <WinPowerManager.h>

#include <QDebug>
#include <QFile>
#include <QSettings>
#include <QTimer>
#include <QXmlStreamReader>

namespace
{
ProductManager* g_ProductManagerInstance = nullptr;

const char* const CatalogueFileName = "Wallpapers.plist";
const char* const ProductManagerProductSelectionGroup = "Product Selection";
const char* const ProductChangeDateKey = "ProductChangeDate";
const int CycleCheckIntervalMs = 1000;

// The states of the screensaver controller in which the scene does not play.
const int IdleState = 2;
const int PausedState = 3;

// Seconds of each "CyclingPeriodNumber"; 0 cycles once per run, and any other
// number waits ten years.
qint64 CyclingPeriodSeconds(int periodNumber)
{
    static const qint64 periods[] = {0, 300, 900, 1800, 3600, 10800, 21600, 86400, 604800};
    const int count = static_cast<int>(sizeof(periods) / sizeof(periods[0]));
    return periodNumber >= 0 && periodNumber < count ? periods[periodNumber] : 315360000;
}

// A product in a log line: its name as a string value, or null.
struct NameOf
{
    const PSProductPtr& product;
};

QDebug operator<<(QDebug stream, const NameOf& name)
{
    if (name.product)
        return stream << name.product->GetName();
    return stream << "null";
}
}

ProductManager* ProductManager::Instance()
{
    if (!g_ProductManagerInstance)
        g_ProductManagerInstance = new ProductManager();
    return g_ProductManagerInstance;
}

ProductManager::ProductManager()
    : m_allProducts(std::make_shared<PSProductList>())
    , m_playlist(std::make_shared<PSProductList>())
    , m_clock([] { return QDateTime::currentDateTime(); })
    , m_settledCheck([] { return WinPowerManager::Instance()->IsResumeGracePassed(); })
{
    qRegisterMetaType<PSProductPtr>();
    qRegisterMetaType<PSProductListPtr>();
}

ProductManager::~ProductManager()
{
    if (g_ProductManagerInstance == this)
        g_ProductManagerInstance = nullptr;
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
    if (Settings::Instance()->GetPlaylistID() == PlaylistController::AllScenesPlaylistId)
        m_playlist = m_productList;
    emit ProductListChanged(m_productList);
}

PSProductListPtr ProductManager::GetBuiltInProducts() const
{
    return m_allProducts->Filter(&PSProductList::IsBuiltIn);
}

void ProductManager::LoadPlaylistWithID(int id)
{
    const PlaylistController::PlaylistInfo* playlist = PlaylistController::Instance()->FindPlaylist(id);
    if (!playlist)
        return;
    auto list = std::make_shared<PSProductList>();
    qDebug() << "LoadPlaylistWithID:" << "loading" << playlist->name << "(" << id << ")";
    for (int productId : playlist->productIds)
    {
        const PSProductPtr product = m_allProducts->FindById(productId);
        if (!product)
            continue;
        list->Add(product);
        qDebug() << "LoadPlaylistWithID: \t" << product->GetName();
    }
    qDebug() << "LoadPlaylistWithID:" << list->CountAvailable() << "out of" << list->Size() << "wallpapers available.";
    m_playlist = list;
}

void ProductManager::LoadCurrentPlaylist()
{
    const bool firstLoad = !m_playlist || m_playlist->Size() == 0;
    Settings* settings = Settings::Instance();
    if (settings->GetPlaylistID() == PlaylistController::AllScenesPlaylistId)
        m_playlist = m_productList;
    else
        LoadPlaylistWithID(settings->GetPlaylistID());
    auto playable = [this] { return m_playlist && m_playlist->CountAvailable() > 0; };
    if (firstLoad && !playable())
    {
        PlaylistController* playlists = PlaylistController::Instance();
        std::vector<int> ids;
        for (const PlaylistController::PlaylistInfo& playlist : playlists->GetPlaylists())
            ids.push_back(playlist.id);
        for (int id : ids)
        {
            LoadPlaylistWithID(id);
            if (playable())
            {
                settings->SetPlaylistID(id);
                break;
            }
        }
        if (!playable())
        {
            m_playlist = GetBuiltInProducts();
            const int id = playlists->AddNewPlaylist(m_playlist->GetIds());
            settings->SetPlaylistID(id);
            playlists->SavePlaylists();
        }
    }
    emit PlaylistLoaded();
}

PSProductPtr ProductManager::GetCurrentProduct() const
{
    return m_currentProduct ? m_currentProduct : m_allProducts->FindById(Settings::Instance()->GetWallpaperNumber());
}

void ProductManager::SelectStartupProduct()
{
    const PSProductPtr last = GetCurrentProduct();
    Settings* settings = Settings::Instance();
    if (settings->GetCycleWallpapers() || !last)
    {
        // The first cycle check chooses the product.
        settings->SetCycleWallpapers(true);
        RestartCycleTimer();
        return;
    }
    if (PSProductList::IsAvailable(last) && (m_playlist->CountAvailable() == 0 || m_playlist->Contains(last)))
    {
        SetNextProduct(last);
        return;
    }
    const PSProductPtr first = m_playlist->GetNextProduct(nullptr, false);
    if (first && PSProductList::IsAvailable(first))
        SetNextProduct(first);
    else
        SetNextProduct(ChooseNextProduct(nullptr, false, false));
}

void ProductManager::SetNextProduct(const PSProductPtr& product)
{
    qDebug() << "SetNextProduct: " << NameOf{product};
    m_nextProduct = product;
    emit NextProductChanged(m_nextProduct);
}

PSProductPtr ProductManager::ChooseNextProduct(const PSProductPtr& after, bool shuffle, bool force)
{
    const PSProductPtr candidate = m_playlist->GetNextProduct(after, shuffle);
    if (candidate && PSProductList::IsAvailable(candidate) && (force || candidate != m_currentProduct))
        return candidate;
    if (m_playlist->Size() == 0)
        m_playlist = m_allProducts;
    return after ? after : m_playlist->At(0);
}

void ProductManager::UpdateNextProduct(const PSProductPtr& product)
{
    const PSProductPtr next = ChooseNextProduct(product, false, false);
    if (next != product)
        SetNextProduct(next);
}

void ProductManager::RestartCycleTimer()
{
    StopCycleTimer();
    if (!Settings::Instance()->GetCycleWallpapers())
        return;
    CheckCycle();
    StopCycleTimer();
    if (!Settings::Instance()->GetCycleWallpapers())
        return;
    m_cycleTimer = new QTimer(this);
    connect(m_cycleTimer, &QTimer::timeout, this, &ProductManager::CheckCycle);
    m_cycleTimer->start(CycleCheckIntervalMs);
}

void ProductManager::StopCycleTimer()
{
    if (!m_cycleTimer)
        return;
    m_cycleTimer->stop();
    m_cycleTimer->deleteLater();
    m_cycleTimer = nullptr;
}

void ProductManager::CheckCycle()
{
    const int period = Settings::Instance()->GetCyclingPeriodNumber();
    bool cycle = false;
    if (period == 0)
        cycle = !m_cycledSinceStart;
    else
    {
        QSettings settings;
        settings.beginGroup(QString::fromLatin1(ProductManagerProductSelectionGroup));
        const QDateTime changed = settings.value(QString::fromLatin1(ProductChangeDateKey)).toDateTime();
        settings.endGroup();
        if (!changed.isValid() || !m_nextProduct)
            cycle = true;
        else if (m_playbackPaused)
            // Paused playback does not count towards the period.
            WriteProductChangeDate(changed.addSecs(1));
        else
            cycle = changed.secsTo(Now()) >= CyclingPeriodSeconds(period) && m_playlist &&
                    m_playlist->CountAvailable() > 0 && m_settledCheck();
    }
    if (cycle)
        CycleProducts();
}

void ProductManager::CycleProducts()
{
    const bool shuffle = Settings::Instance()->GetShuffleWallpapers();
    const PSProductPtr current = GetCurrentProduct();
    const PSProductPtr next = ChooseNextProduct(current, shuffle, true);
    qDebug() << "CycleProducts:" << "shuffle =" << shuffle << "current = " << NameOf{current}
             << "next =" << NameOf{next};
    if (!next || (next == current && m_nextProduct))
        return;
    SetNextProduct(next);
    m_cycledSinceStart = true;
    SaveProductChangeDate();
}

void ProductManager::SaveProductChangeDate()
{
    WriteProductChangeDate(Now());
}

void ProductManager::WriteProductChangeDate(const QVariant& value)
{
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(ProductManagerProductSelectionGroup));
    settings.setValue(QString::fromLatin1(ProductChangeDateKey), value);
    settings.endGroup();
}

void ProductManager::SetFilterProcessor(std::shared_ptr<PSProductListProcessor> processor)
{
    m_filterProcessor = std::move(processor);
}

void ProductManager::SetSortProcessor(std::shared_ptr<PSProductListProcessor> processor)
{
    m_sortProcessor = std::move(processor);
}

void ProductManager::OnPlaybackStateChanged(int state)
{
    m_playbackPaused = state == IdleState || state == PausedState;
}

void ProductManager::OnNewProductSet(PSProductPtr product)
{
    m_currentProduct = std::move(product);
}

void ProductManager::SetClock(Clock clock)
{
    m_clock = std::move(clock);
}

void ProductManager::SetSettledCheck(SettledCheck check)
{
    m_settledCheck = std::move(check);
}

QDateTime ProductManager::Now() const
{
    return m_clock();
}
