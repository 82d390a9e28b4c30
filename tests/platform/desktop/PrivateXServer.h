#pragma once

#include <cerrno>
#include <csignal>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// An Xvfb of the test's own (a free display number chosen by the server
// itself), for tests that change the server's monitors, root properties or
// settings, or that count every window on it: the shared server of a test
// run is used by other tests at the same time.
class PrivateXServer
{
public:
    // geometry as "WIDTHxHEIGHTxDEPTH".
    explicit PrivateXServer(const std::string& geometry = "2560x720x24")
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return;
        m_Pid = fork();
        if (m_Pid == 0)
        {
            // The write end must survive exec for -displayfd.
            dup2(fds[1], 3);
            if (fds[0] != 3)
                close(fds[0]);
            // A signal the test process holds (a termination watcher that
            // went) would stay held in the server, which then outlives SIGTERM.
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            const int devnull = open("/dev/null", O_RDWR);
            dup2(devnull, 1);
            dup2(devnull, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", geometry.c_str(), "-nolisten", "tcp",
                   "+extension", "RANDR", "+extension", "XFIXES", "+extension", "MIT-SCREEN-SAVER",
                   "+extension", "XTEST", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd reader{fds[0], POLLIN, 0};
        // The server writes its display number once it accepts connections.
        while (poll(&reader, 1, 10000) > 0)
        {
            char buffer[16];
            const ssize_t count = read(fds[0], buffer, sizeof(buffer));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            number.append(buffer, static_cast<size_t>(count));
            if (number.find('\n') != std::string::npos)
                break;
        }
        close(fds[0]);
        while (!number.empty() && (number.back() == '\n' || number.back() == ' '))
            number.pop_back();
        if (!number.empty())
            m_Name = ":" + number;
    }

    ~PrivateXServer()
    {
        if (m_Pid > 0)
        {
            kill(m_Pid, SIGTERM);
            int status = 0;
            waitpid(m_Pid, &status, 0);
        }
    }

    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // ":N", empty when the server did not start.
    const std::string& Name() const { return m_Name; }

private:
    pid_t m_Pid = -1;
    std::string m_Name;
};
