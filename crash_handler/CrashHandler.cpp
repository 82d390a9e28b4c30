#include "CrashHandler.h"

#include "CrashHandlerApplication.h"
#include "CrashDumpFolder.h"
#include "IpcPaths.h"
#include "Log.h"
#include "SettingsKey.h"
#include "UpdaterSettings.h"

#include <QCoreApplication>

#include <filesystem>

CrashHandler::CrashHandler(StartGui startGui, QObject* parent)
    : QObject(parent)
    , m_startGui(std::move(startGui))
{
}

CrashHandler::~CrashHandler()
{
    m_uploads.clear();
    m_gui.reset();
    m_server.reset();
}

int CrashHandler::Run()
{
    if (!StartServer())
    {
        Log::Instance().Write(Log::Info, "Server couldn't be started.");
        return -1;
    }
    int result = QCoreApplication::exec();
    // Left for the first crash dialog: the GUI starts between two loops, and
    // what was handed over meanwhile waits for the second one.
    // A Quit run before the dialog's turn ends the handler without it.
    while (m_guiWanted && !m_quitting)
    {
        m_guiWanted = false;
        {
            // Other threads post to the main thread's event dispatcher, which
            // goes with the core application: no hand-over until the new one stands.
            const std::lock_guard<std::mutex> lock(m_handOverMutex);
            StartGuiOnce();
        }
        QMetaObject::invokeMethod(this, &CrashHandler::RunHandOvers, Qt::QueuedConnection);
        result = QCoreApplication::exec();
    }
    Log::Instance().Write(Log::Info, "Shutting down.");
    return result;
}

bool CrashHandler::StartServer()
{
    m_server = std::make_unique<CrashGenerationServer>(IpcPaths::CrashDumpChannelPath(), GetDumpFolder(), *this);
    return m_server->Start();
}

std::string CrashHandler::GetDumpFolder()
{
    return CrashDumpFolder(SettingsKey().ReadString(UpdaterSettings::kWorkingDir));
}

void CrashHandler::UploadDump(const CrashClientInfo& info, const std::string& dumpPath)
{
    if (m_uploads.count(dumpPath) != 0)
    {
        Log::Instance().Write(Log::Info, "Already uploading ", std::filesystem::path(dumpPath));
        return;
    }
    const CrashReportService service = CrashReportService::FromSettings();
    if (service.host.empty())
    {
        Log::Instance().Write(Log::Info, std::filesystem::path(dumpPath), " - no crash-report service, not uploaded.");
        return;
    }
    // The completion comes on an HTTP worker thread; the uploader is dropped
    // on this thread once it has returned.
    const auto completion = [this, dumpPath](bool success, DumpUploader* uploader) {
        Log::Instance().Write(Log::Info, std::filesystem::path(dumpPath),
                              success ? " - upload complete." : " - upload failed.");
        HandOver(false, [this, uploader] { OnUploadFinished(uploader); });
    };
    m_uploads[dumpPath] = std::make_unique<DumpUploader>(info, dumpPath, service, completion);
}

void CrashHandler::HandOver(bool needsGui, std::function<void()> work)
{
    const std::lock_guard<std::mutex> lock(m_handOverMutex);
    m_handOvers.push_back({needsGui, std::move(work)});
    // Posted under the lock: the application (and its dispatcher) may be
    // replaced only while the lock is held (Run).
    QMetaObject::invokeMethod(this, &CrashHandler::RunHandOvers, Qt::QueuedConnection);
}

void CrashHandler::RunHandOvers()
{
    while (!m_quitting)
    {
        HandOverWork next;
        {
            const std::lock_guard<std::mutex> lock(m_handOverMutex);
            if (m_handOvers.empty())
                return;
            if (m_handOvers.front().needsGui && !m_guiStarted && !CrashHandlerApplication::HasGui())
            {
                m_guiWanted = true;
                QCoreApplication::exit(0);
                return;
            }
            next = std::move(m_handOvers.front());
            m_handOvers.pop_front();
        }
        next.work();
    }
}

void CrashHandler::OnUploadFinished(DumpUploader* uploader)
{
    for (auto entry = m_uploads.begin(); entry != m_uploads.end();)
        entry = entry->second.get() == uploader ? m_uploads.erase(entry) : std::next(entry);
}

void CrashHandler::StartGuiOnce()
{
    if (m_guiStarted)
        return;
    m_guiStarted = true;
    m_gui = m_startGui();
}

void CrashHandler::ShowCrashDialog()
{
    StartGuiOnce();
    if (m_gui)
        m_gui->ShowCrashDialog();
}

void CrashHandler::OnClientConnected(const CrashClient&)
{
    Log::Instance().Write(Log::Info, "Client connected");
}

void CrashHandler::OnClientDumpRequest(const CrashClient& client, const std::string& dumpPath)
{
    // The upload does not wait for the display connection of the first dialog.
    const CrashClientInfo info = ReadClientInfo(client);
    HandOver(false, [this, info, dumpPath] { UploadDump(info, dumpPath); });
    HandOver(true, [this] { ShowCrashDialog(); });
}

void CrashHandler::OnDumpFailed(const CrashClient& client, const std::string& reason)
{
    Log::Instance().Write(Log::Error, "Dump of process ", client.pid, " not written: ", reason);
}

void CrashHandler::OnClientExited(const CrashClient&)
{
    Log::Instance().Write(Log::Info, "Client disconnected");
}

void CrashHandler::OnQuitRequested()
{
    HandOver(false, [this] {
        m_quitting = true;
        QCoreApplication::exit(0);
    });
}
