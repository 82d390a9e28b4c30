#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
int WaitFor(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
    {
        if (errno != EINTR)
            return -1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

class SpawnSetup
{
public:
    explicit SpawnSetup(const std::string& workingFolder)
    {
        posix_spawn_file_actions_init(&m_actions);
        posix_spawnattr_init(&m_attributes);
        if (!workingFolder.empty())
            m_error = posix_spawn_file_actions_addchdir_np(&m_actions, workingFolder.c_str());
        if (m_error == 0)
            m_error = posix_spawn_file_actions_addclosefrom_np(&m_actions, 3);
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        if (m_error == 0)
            m_error = posix_spawnattr_setsigmask(&m_attributes, &none);
        if (m_error == 0)
            m_error = posix_spawnattr_setsigdefault(&m_attributes, &all);
        if (m_error == 0)
            m_error = posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup()
    {
        posix_spawnattr_destroy(&m_attributes);
        posix_spawn_file_actions_destroy(&m_actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    int Error() const { return m_error; }
    const posix_spawn_file_actions_t* Actions() const { return &m_actions; }
    const posix_spawnattr_t* Attributes() const { return &m_attributes; }

private:
    posix_spawn_file_actions_t m_actions;
    posix_spawnattr_t m_attributes;
    int m_error = 0;
};
}

ChildProcess::~ChildProcess()
{
    Release();
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingFolder)
{
    Release();
    m_error = 0;
    if (program.empty())
    {
        m_error = ENOENT;
        return false;
    }
    // Resolved here: the child changes its folder before it runs the program.
    std::error_code pathError;
    const std::string path = std::filesystem::absolute(program, pathError).string();
    if (pathError)
    {
        m_error = pathError.value();
        return false;
    }

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    SpawnSetup setup(workingFolder);
    m_error = setup.Error();
    if (m_error == 0)
        m_error = posix_spawn(&m_pid, path.c_str(), setup.Actions(), setup.Attributes(), argv.data(), environ);
    if (m_error != 0)
        m_pid = 0;
    return m_error == 0;
}

int ChildProcess::Wait()
{
    if (m_pid <= 0)
        return -1;
    const int code = WaitFor(m_pid);
    m_pid = 0;
    return code;
}

void ChildProcess::Release()
{
    if (m_pid <= 0)
        return;
    std::thread([pid = m_pid] { WaitFor(pid); }).detach();
    m_pid = 0;
}
