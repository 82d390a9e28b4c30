#include "WakePipe.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

WakePipe::~WakePipe()
{
    Close();
}

bool WakePipe::Open()
{
    return m_Fds[0] >= 0 || pipe2(m_Fds, O_CLOEXEC) == 0;
}

void WakePipe::Wake()
{
    const char wake = 1;
    while (write(m_Fds[1], &wake, 1) < 0 && errno == EINTR)
    {
    }
}

void WakePipe::Close()
{
    for (int& fd : m_Fds)
    {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
}
