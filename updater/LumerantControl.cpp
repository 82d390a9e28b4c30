#include "LumerantControl.h"

#include "ChildProcess.h"
#include "CompanionFolders.h"
#include "CommandChannelClient.h"
#include "IpcPaths.h"
#include "Log.h"
#include "LogScope.h"
#include "ProgramFolder.h"
#include "SettingsKey.h"
#include "UpdaterSettings.h"

#include <filesystem>

bool SendCommand(IPCServer::Command command)
{
    Log& log = Log::Instance();
    LogScope scope(log, "SendCommand");
    log.Write(Log::Debug, "Sending ", static_cast<int>(command));

    const CommandChannelClient::Result result = CommandChannelClient(IpcPaths::CommandChannelPath()).Send(command);
    switch (result.status)
    {
    case CommandChannelClient::Status::Sent:
        return true;
    case CommandChannelClient::Status::NotListening:
        log.Write(Log::Error, "CreateFile failed.");
        break;
    case CommandChannelClient::Status::Busy:
        log.Write(Log::Error, "WaitNamedPipe failed.");
        break;
    case CommandChannelClient::Status::WriteFailed:
        log.Write(Log::Error, "WriteFile failed.");
        break;
    }
    log.WriteSystemError(result.error);
    return false;
}

void LaunchLumerant(const SettingsKey& settings, const std::string& argument)
{
    Log& log = Log::Instance();
    LogScope scope(log, "LaunchLumerant");
    const std::string program = CompanionFolders::MainProgram(settings);
    std::string folder = settings.ReadString(UpdaterSettings::kWorkingDir);
    if (folder.empty())
        folder = ProgramFolder(program);

    log.Write(Log::Info, argument);
    log.Write(Log::Debug, "path - ", std::filesystem::path(program), ", working dir - ", std::filesystem::path(folder));

    ChildProcess lumerant;
    if (!lumerant.Start(program, {argument}, folder))
    {
        log.Write(Log::Error, "CreateProcess failed.");
        log.WriteSystemError(lumerant.Error());
        return;
    }
    lumerant.Release();
}
