#include "PrivateXServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>

PrivateXServer::PrivateXServer(std::string geometry)
    : m_Geometry(std::move(geometry))
{
}

PrivateXServer::~PrivateXServer()
{
    if (m_Pid > 0)
    {
        kill(m_Pid, SIGTERM);
        waitpid(m_Pid, nullptr, 0);
    }
}

bool PrivateXServer::Start(bool withRandr)
{
    int numberPipe[2];
    if (pipe(numberPipe) != 0)
        return false;
    const std::string fd = std::to_string(numberPipe[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, numberPipe[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const char* arguments[] = {"Xvfb",       "-displayfd", fd.c_str(), "-screen", "0", m_Geometry.c_str(),
                               withRandr ? "+extension" : "-extension", "RANDR", "+extension", "GLX", "+extension", "XFIXES",
                               "+extension", "MIT-SCREEN-SAVER", "+extension", "XTEST", "-nolisten", "tcp",
                               // Monitors set by a client must outlive its connection.
                               "-noreset", nullptr};
    // A test may leave termination signals blocked (the program's watcher
    // does at its end); the server must still end when it is told to.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    const int spawned =
        posix_spawnp(&pid, "Xvfb", &actions, &attributes, const_cast<char* const*>(arguments), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(numberPipe[1]);
    if (spawned != 0)
    {
        close(numberPipe[0]);
        return false;
    }
    m_Pid = pid;
    // The server writes its display number once it accepts connections.
    std::string number;
    char c = 0;
    while (read(numberPipe[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(numberPipe[0]);
    if (number.empty())
        return false;
    m_Name = ":" + number;
    return true;
}
