#pragma once

#include "CrashClientInfo.h"
#include "CrashGenerationServer.h"
#include "CrashHandlerGui.h"
#include "DumpUploader.h"

#include <QObject>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// The crash handler program: serves the crash-dump socket, and for every dump
// written uploads the dump and shows the crash dialog (at most one at a time).
// The server and the uploads call in on threads of their own; everything they
// hand over runs on the thread of the Qt event loop, which alone touches the
// dialog and the uploads. The handler runs without a display connection until
// its first dialog (see CrashHandlerApplication), and without dialogs when its
// GUI library is missing.
class CrashHandler : public QObject, public CrashGenerationServer::Listener
{
    Q_OBJECT

public:
    // startGui makes the windows, once, for the first dialog: when the
    // handler runs in a core application, between two event loops, with a GUI
    // application put in its place. Null: no dialogs, the rest goes on.
    using StartGui = std::function<std::unique_ptr<CrashHandlerGui>()>;
    explicit CrashHandler(StartGui startGui, QObject* parent = nullptr);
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

    // The crash dialog shown; null when none is.
    QObject* Dialog() const { return m_gui ? m_gui->Dialog() : nullptr; }
    size_t UploadCount() const { return m_uploads.size(); }

    void OnClientConnected(const CrashClient& client) override;
    void OnClientDumpRequest(const CrashClient& client, const std::string& dumpPath) override;
    void OnDumpFailed(const CrashClient& client, const std::string& reason) override;
    void OnClientExited(const CrashClient& client) override;
    void OnQuitRequested() override;

    // Replaces the dialog shown (if any) by a new one; nothing without a GUI.
    void ShowCrashDialog();

private:
    // Work for the main thread from any thread; needsGui: it shows a window.
    void HandOver(bool needsGui, std::function<void()> work);
    // Main thread: runs what was handed over, in order, until one needs the
    // GUI before it exists; then the event loop ends so that Run can start it.
    void RunHandOvers();
    // Main thread: the windows from startGui, asked for on the first call only.
    void StartGuiOnce();
    void OnUploadFinished(DumpUploader* uploader);

    struct HandOverWork
    {
        bool needsGui = false;
        std::function<void()> work;
    };

    const StartGui m_startGui;
    // Kept here rather than in Qt's event queue: that one is emptied when the
    // GUI application takes the core application's place.
    std::mutex m_handOverMutex;
    std::deque<HandOverWork> m_handOvers;
    bool m_guiWanted = false;
    // Main thread: a Quit was run; nothing handed over runs after it.
    bool m_quitting = false;
    bool m_guiStarted = false;
    std::unique_ptr<CrashGenerationServer> m_server;
    std::unique_ptr<CrashHandlerGui> m_gui;
    std::map<std::string, std::unique_ptr<DumpUploader>> m_uploads;
};
