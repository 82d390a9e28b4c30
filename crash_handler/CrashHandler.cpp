#include "CrashHandler.h"

#include "CrashDialog.h"
#include "CrashDumpFolder.h"
#include "IpcPaths.h"
#include "Log.h"
#include "SettingsKey.h"
#include "UpdaterSettings.h"

#include <QCoreApplication>

#include <filesystem>

CrashHandler::CrashHandler(QObject* parent)
    : QObject(parent)
{
}

CrashHandler::~CrashHandler()
{
    m_uploads.clear();
    delete m_dialog;
    m_server.reset();
}

int CrashHandler::Run()
{
    if (!StartServer())
    {
        Log::Instance().Write(Log::Info, "Server couldn't be started.");
        return -1;
    }
    const int result = QCoreApplication::exec();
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
        QMetaObject::invokeMethod(this, [this, uploader] { OnUploadFinished(uploader); }, Qt::QueuedConnection);
    };
    m_uploads[dumpPath] = std::make_unique<DumpUploader>(info, dumpPath, service, completion);
}

void CrashHandler::OnUploadFinished(DumpUploader* uploader)
{
    for (auto entry = m_uploads.begin(); entry != m_uploads.end();)
        entry = entry->second.get() == uploader ? m_uploads.erase(entry) : std::next(entry);
}

void CrashHandler::ShowCrashDialog()
{
    CrashDialog* previous = m_dialog;
    m_dialog = new CrashDialog;
    connect(m_dialog, &QDialog::finished, this, &CrashHandler::OnDialogFinished);
    if (previous)
    {
        previous->close();
        previous->deleteLater();
    }
    m_dialog->show();
}

void CrashHandler::OnDialogFinished()
{
    // A replaced dialog's end leaves the current one alone.
    if (sender() != m_dialog)
        return;
    m_dialog->deleteLater();
    m_dialog = nullptr;
}

void CrashHandler::OnClientConnected(const CrashClient&)
{
    Log::Instance().Write(Log::Info, "Client connected");
}

void CrashHandler::OnClientDumpRequest(const CrashClient& client, const std::string& dumpPath)
{
    const CrashClientInfo info = ReadClientInfo(client);
    QMetaObject::invokeMethod(
        this,
        [this, info, dumpPath] {
            ShowCrashDialog();
            UploadDump(info, dumpPath);
        },
        Qt::QueuedConnection);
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
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}
