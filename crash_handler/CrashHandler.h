#pragma once

#include "CrashClientInfo.h"
#include "CrashDialog.h"
#include "CrashGenerationServer.h"
#include "DumpUploader.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <memory>
#include <string>

// The crash handler program: serves the crash-dump socket, and for every dump
// written shows the crash dialog (at most one at a time) and uploads the dump.
// The server calls in on its own thread; everything it hands over runs on the
// thread of the Qt event loop, which alone touches the dialog and the uploads.
class CrashHandler : public QObject, public CrashGenerationServer::Listener
{
    Q_OBJECT

public:
    explicit CrashHandler(QObject* parent = nullptr);
    // Ends the uploads (cancelling those still running), the dialog and the server, in this order.
    ~CrashHandler() override;

    // Starts the server and runs the event loop; -1 when the server did not
    // start, else the loop's exit code.
    int Run();
    bool StartServer();
    // "Crashes" in "WorkingDir" when that folder exists, else the temporary folder.
    static std::string GetDumpFolder();
    // Starts the upload of a dump unless it is being uploaded already.
    void UploadDump(const CrashClientInfo& info, const std::string& dumpPath);

    CrashDialog* Dialog() const { return m_dialog; }
    size_t UploadCount() const { return m_uploads.size(); }

    void OnClientConnected(const CrashClient& client) override;
    void OnClientDumpRequest(const CrashClient& client, const std::string& dumpPath) override;
    void OnDumpFailed(const CrashClient& client, const std::string& reason) override;
    void OnClientExited(const CrashClient& client) override;
    void OnQuitRequested() override;

    // Replaces the dialog shown (if any) by a new one.
    void ShowCrashDialog();

private:
    void OnDialogFinished();
    void OnUploadFinished(DumpUploader* uploader);

    std::unique_ptr<CrashGenerationServer> m_server;
    QPointer<CrashDialog> m_dialog;
    std::map<std::string, std::unique_ptr<DumpUploader>> m_uploads;
};
