#include "ScreensaverController.h"

#include "AnalyticsSession.h"
#include "DesktopIdleTimeSource.h"
#include "FaderWindow.h"
#include "HostedProduct.h"
#include "PSProduct.h"
#include "QGlobalShortcut.h"
#include "SceneLibrary.h"
#include "Settings.h"
#include "Win32FaderWindow.h"
#include "ZtAnalytics.h"

#include <WinPowerManager.h>

#include <QDebug>
#include <QKeySequence>
#include <QTimer>

#include <filesystem>
#include <vector>

namespace
{
ScreensaverController* s_Instance = nullptr;

// The screen of a scene in the analytics: its content's id without the
// application's prefix, or its class, and the mode it starts in.
QString ScreenName(const PSProduct& product, const HostedProduct* hosted, bool screensaver)
{
    QString name = hosted ? QString::fromStdString(hosted->GetId()).remove(QStringLiteral("LumerantWin."))
                          : QString::fromStdString(product.GetClassName());
    return name + (screensaver ? QStringLiteral("/Screensaver") : QStringLiteral("/Wallpaper"));
}
}

ScreensaverController* ScreensaverController::Instance()
{
    if (!s_Instance)
        s_Instance = new ScreensaverController();
    return s_Instance;
}

ScreensaverController::ScreensaverController()
    : QObject(nullptr)
    , m_IdleSource(std::make_unique<DesktopIdleTimeSource>())
{
    qRegisterMetaType<ScreensaverController::State>();
    connect(&m_Faders, &FaderWindowsController::AnimationFinished, this, &ScreensaverController::OnFadeFinished);
    WinPowerManager::Instance()->onDisplayChange = [this]() { OnDisplayChanged(); };
}

ScreensaverController::~ScreensaverController()
{
    // Waits for a call in progress on the power manager's thread.
    WinPowerManager::Instance()->onDisplayChange = nullptr;
    for (QTimer* timer : {m_InputTimer, m_IdleTimer})
    {
        if (!timer)
            continue;
        timer->stop();
        timer->deleteLater();
    }
    s_Instance = nullptr;
    // The members go in reverse order: the pending product, the fader
    // windows, the host (its threads end, its windows leave the desktop),
    // then the current product.
}

bool ScreensaverController::OnNextProductChanged(std::shared_ptr<PSProduct> product)
{
    bool fade = m_State != None;
    if (m_State == Idle)
    {
        m_ScreensaverFlag = true;
        fade = false;
    }
    return SetCurrentProduct(std::move(product), fade);
}

bool ScreensaverController::SetCurrentProduct(std::shared_ptr<PSProduct> product, bool fade)
{
    if (m_State == Loading || !product)
        return false;
    qDebug() << "ScreensaverController::SetCurrentProduct:" << product->GetName();
    m_CurrentProduct = product;
    if (m_Screensaver && m_Screensaver->GetProduct() == product)
        return true;
    FadeToProduct(m_CurrentProduct, fade);
    if (!m_Screensaver)
        return false;
    Settings::Instance()->SetWallpaperNumber(product->GetId());
    return true;
}

void ScreensaverController::FadeToProduct(std::shared_ptr<PSProduct> product, bool fade)
{
    if (m_State != Loading)
    {
        m_State = Loading;
        emit StateChanged(Loading);
    }
    m_PendingProduct = product;
    if (m_Faders.IsEmpty() && m_Screensaver)
    {
        std::vector<WindowDescription> descriptions;
        m_Screensaver->GetWindowDescriptions(descriptions);
        for (const WindowDescription& description : descriptions)
            m_Faders.Add(new Win32FaderWindow(description));
        if (FaderWindow* first = m_Faders.First())
            connect(first, &FaderWindow::AnimationFinished, &m_Faders, &FaderWindowsController::AnimationFinished);
    }
    if (!m_Faders.IsEmpty() && fade)
    {
        // A copy: the first fader may report at once, and the switch go on.
        const std::vector<FaderWindow*> faders = m_Faders.Faders();
        for (FaderWindow* fader : faders)
            fader->Show(true);
        return;
    }
    StartScreensaver(product);
}

void ScreensaverController::StartScreensaver(std::shared_ptr<PSProduct> product)
{
    // Downloadable scenes run from their installed content, the others from
    // the program's own resources.
    const auto hosted = std::dynamic_pointer_cast<HostedProduct>(product->GetHostedContent());
    const std::filesystem::path contentFolder = hosted ? hosted->GetContentPath() : std::filesystem::path();
    std::unique_ptr<ScenePlayer> player;
    const SceneLibrary::Factory create = SceneLibrary::Load();
    if (create)
        player.reset(create(product->GetClassName(), contentFolder, product->GetOptions()));
    // The old host goes after the new one was made and before it runs.
    m_Screensaver.swap(player);
    player.reset();
    m_StartFailed = false;
    if (!m_Screensaver)
    {
        // Without the library, its loader has said why.
        if (create)
            qDebug().noquote() << "Can't create wallpaper" << QString::fromStdString(product->GetClassName()) << ":"
                               << "the program has no scene of that class.";
        StartFailed();
        return;
    }
    qDebug() << "StartScreensaver:" << product->GetName() << "created.";
    m_Screensaver->SetProduct(product);
    if (m_ScreensaverFlag)
        m_Screensaver->EnterScreensaverMode();
    AnalyticsSession::Instance();
    ZtAnalytics::Instance()->SendScreenView(ScreenName(*product, hosted.get(), m_ScreensaverFlag));
    if (!m_Screensaver->Run())
    {
        qDebug() << "m_Screensaver->Run() failed!";
        m_Screensaver.reset();
        StartFailed();
        return;
    }
    // The host's signals by name: its class is the scenes library's.
    QObject* running = m_Screensaver->Notifier();
    connect(running, SIGNAL(LoadingFinished()), this, SLOT(ScreensaverDidFinishLoading()));
    connect(running, SIGNAL(LoadingFailed()), this, SLOT(ScreensaverDidFailLoading()));
    connect(running, SIGNAL(RenderingStarted()), this, SLOT(ScreensaverDidStartRendering()));
    connect(running, SIGNAL(WallpaperModeEntered()), this, SLOT(ScreensaverDidEnterWallpaperMode()));
    connect(running, SIGNAL(ScreensaverModeEntered()), this, SLOT(ScreensaverDidEnterScreensaverMode()));
    connect(running, SIGNAL(WallpaperStateChanged()), this, SLOT(WallpaperStateDidChange()));
    // Queued also from the GUI thread: the restart deletes the host, which is
    // still inside its settings notification when it asks.
    connect(running, SIGNAL(RestartRequired()), this, SLOT(ScreensaverRequestedRestart()), Qt::QueuedConnection);
    UpdateInputPump();
}

bool ScreensaverController::IsRunningHost(const QObject* sender) const
{
    return m_Screensaver && sender == m_Screensaver->Notifier();
}

void ScreensaverController::StartFailed()
{
    m_StartFailed = true;
    UpdateState();
    RevealScene();
}

void ScreensaverController::OnFadeFinished()
{
    FaderWindow* first = m_Faders.First();
    if (!first || !first->IsOpaque())
    {
        m_Faders.DeleteAll();
        UpdateState();
        return;
    }
    StartScreensaver(m_PendingProduct);
}

void ScreensaverController::OnRenderingStarted()
{
    // A report that comes while the faders still fade to black is the old
    // scene's, queued before the switch began: the switch goes on, still
    // loading, and the new scene reports for itself.
    const FaderWindow* first = m_Faders.First();
    if (first && first->GetMode() == FaderWindow::FadingIn)
        return;
    RevealScene();
    UpdateState();
}

void ScreensaverController::RevealScene()
{
    FaderWindow* first = m_Faders.First();
    if (!first || !first->IsOpaque())
    {
        emit m_Faders.AnimationFinished();
        return;
    }
    // The faders blend with the scene they uncover.
    std::vector<WindowDescription> scene;
    if (m_Screensaver)
        m_Screensaver->GetWindowDescriptions(scene);
    const std::vector<FaderWindow*> faders = m_Faders.Faders();
    for (FaderWindow* fader : faders)
    {
        for (const WindowDescription& description : scene)
        {
            if (description.displayIndex == fader->GetDescription().displayIndex)
                fader->SetBackdrop(description);
        }
        fader->FadeOut();
    }
}

void ScreensaverController::UpdateState()
{
    State state = Playing;
    FaderWindow* first = m_Faders.First();
    if (!m_Screensaver || m_StartFailed)
        state = None;
    else if ((first && first->IsOpaque()) || !m_Screensaver->IsReady())
        state = Loading;
    else if (m_ScreensaverFlag)
        state = Screensaver;
    else if (!m_Screensaver->IsWallpaperEnabled())
        state = Idle;
    else if (m_Screensaver->IsPaused())
        state = Paused;
    UpdateInputPump();
    if (state == m_State)
        return;
    m_State = state;
    emit StateChanged(state);
}

void ScreensaverController::StartScreensaverMode()
{
    m_ScreensaverFlag = true;
    if (m_Screensaver && !m_Screensaver->IsInScreensaverMode())
        m_Screensaver->EnterScreensaverMode();
    UpdateInputPump();
}

void ScreensaverController::OnShortcutChanged(const QString& text)
{
    if (m_Shortcut)
        m_Shortcut->setShortcut(QKeySequence::fromString(text, QKeySequence::PortableText));
}

void ScreensaverController::CheckIdle()
{
    Settings* settings = Settings::Instance();
    if (settings->GetOperationMode() == 1 || (m_Screensaver && m_Screensaver->IsInScreensaverMode()))
        return;
    const int minutes = settings->GetScreenSaverModeIdleTime();
    const uint64_t idle = m_IdleSource->IdleMilliseconds();
    if (idle == 0)
        return;
    const uint64_t limit = minutes > 0 ? static_cast<uint64_t>(minutes) * 60000 : 0;
    // Equal is not enough.
    if (idle <= limit)
        return;
    if (!WinPowerManager::Instance()->CanStartScreensaver())
        return;
    StartScreensaverMode();
}

void ScreensaverController::OnDisplayChanged()
{
    // The host pointer, the products and the factory belong to the GUI thread.
    QMetaObject::invokeMethod(this, &ScreensaverController::HandleDisplayChange, Qt::QueuedConnection);
}

void ScreensaverController::HandleDisplayChange()
{
    if (m_Screensaver)
        m_Screensaver->UpdateWindowsNoDelay();
    else if (m_CurrentProduct)
        FadeToProduct(m_CurrentProduct, false);
}

void ScreensaverController::StartInputPump()
{
    if (m_InputTimer)
        return;
    m_InputTimer = new QTimer(this);
    m_InputTimer->setInterval(1);
    connect(m_InputTimer, &QTimer::timeout, this, &ScreensaverController::PumpEvents);
    UpdateInputPump();
}

void ScreensaverController::UpdateInputPump()
{
    if (!m_InputTimer)
        return;
    // Input reaches a scene through its shown windows and ends screen-saver
    // mode. With no scene shown nothing wakes the idle process; what comes
    // meanwhile waits for the next pump.
    const bool needed = m_Screensaver
        && (m_ScreensaverFlag || m_Screensaver->IsInScreensaverMode() || m_Screensaver->IsWallpaperEnabled());
    if (needed && !m_InputTimer->isActive())
        m_InputTimer->start();
    else if (!needed && m_InputTimer->isActive())
        m_InputTimer->stop();
}

void ScreensaverController::StartIdleCheck()
{
    if (m_IdleTimer)
        return;
    m_IdleTimer = new QTimer(this);
    m_IdleTimer->setInterval(1000);
    connect(m_IdleTimer, &QTimer::timeout, this, &ScreensaverController::CheckIdle);
    m_IdleTimer->start();
}

void ScreensaverController::SetIdleTimeSource(std::unique_ptr<IdleTimeSource> source)
{
    m_IdleSource = std::move(source);
}

void ScreensaverController::ScreensaverDidFinishLoading()
{
    // Screen-saver mode that began while the scene loaded had no scene to put
    // into its windows: it takes them now (else, with the wallpaper off, the
    // mode shows nothing until it ends).
    if (IsRunningHost(sender()) && m_Screensaver->IsInScreensaverMode())
        m_Screensaver->EnterScreensaverMode();
    UpdateState();
}

void ScreensaverController::ScreensaverDidFailLoading()
{
    // The scene keeps its loading screen, but the controller no longer waits
    // for it: the user can choose another scene, and the lists show this one
    // as stopped.
    if (IsRunningHost(sender()))
        StartFailed();
}

void ScreensaverController::ScreensaverDidStartRendering()
{
    // Queued reports of a host that was replaced since reveal nothing.
    if (IsRunningHost(sender()))
        OnRenderingStarted();
}

void ScreensaverController::ScreensaverDidEnterWallpaperMode()
{
    m_ScreensaverFlag = false;
    UpdateState();
}

void ScreensaverController::ScreensaverDidEnterScreensaverMode()
{
    UpdateState();
}

void ScreensaverController::WallpaperStateDidChange()
{
    UpdateState();
}

void ScreensaverController::ScreensaverRequestedRestart()
{
    if (m_CurrentProduct)
        FadeToProduct(std::shared_ptr<PSProduct>(m_CurrentProduct), true);
}
