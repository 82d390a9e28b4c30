#include "SingleInstance.h"

#include "IpcPaths.h"

#include <QDebug>

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
const char* const SemaphoreName = "Lumerant";
const char* const MarkerName = "LumerantSHMEM";
const char* const OlderMutexName = "Orvella Animated Wallpaper mutex";
const char* const OlderEventName = "Orvella Animated Wallpaper event";

// Held for the life of the process; the kernel releases the locks at exit.
int g_MarkerFd = -1;
int g_OlderMutexFd = -1;

// The lock file of that name in the user's runtime folder; -1 when none can be opened.
int OpenLockFile(const char* name)
{
    const std::string folder = IpcPaths::RuntimeFolder();
    if (folder.empty())
        return -1;
    const std::string path = folder + "/" + name + ".lock";
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

int FlockRetrying(int fd, int operation)
{
    int result = 0;
    do
        result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}

// The semaphore keeps two starts from judging the marker at the same time.
// The lock file held locked; -1 when there is none.
int AcquireSemaphore()
{
    const int semaphore = OpenLockFile(SemaphoreName);
    if (semaphore >= 0)
        FlockRetrying(semaphore, LOCK_EX);
    return semaphore;
}

void ReleaseSemaphore(int semaphore)
{
    if (semaphore < 0)
        return;
    FlockRetrying(semaphore, LOCK_UN);
    ::close(semaphore);
}

// Whether another process holds the marker; when nobody does, this process takes it.
bool MarkerHeldElsewhere()
{
    if (g_MarkerFd >= 0)
        return false;
    const int fd = OpenLockFile(MarkerName);
    if (fd < 0)
        return false;
    if (FlockRetrying(fd, LOCK_EX | LOCK_NB) == 0)
    {
        g_MarkerFd = fd;
        return false;
    }
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

void SendOneByte(const std::string& socketPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof(address.sun_path))
        return;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
    {
        const char message = 1;
        (void)::send(fd, &message, 1, MSG_NOSIGNAL);
    }
    ::close(fd);
}
}

bool CheckIfAlreadyRunning()
{
    const int semaphore = AcquireSemaphore();
    qDebug() << "CheckIfAlreadyRunning" << ":" << "semaphore acquired";
    const bool running = MarkerHeldElsewhere();
    qDebug() << "CheckIfAlreadyRunning" << ":" << "Already running? -" << running;
    ReleaseSemaphore(semaphore);
    qDebug() << "CheckIfAlreadyRunning" << ":" << "semaphore released";
    return running;
}

bool AnotherInstanceRuns()
{
    if (g_MarkerFd >= 0)
        return false;
    const int fd = OpenLockFile(MarkerName);
    if (fd < 0)
        return false;
    // A shared lock is refused while the running instance holds the marker;
    // closing the file lets go of it again. Meanwhile a start judging the
    // marker would find it taken, so the look waits for the semaphore too.
    const int semaphore = AcquireSemaphore();
    const bool held = FlockRetrying(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    ReleaseSemaphore(semaphore);
    return held;
}

void SignalOlderPrograms()
{
    if (g_OlderMutexFd >= 0)
        return;
    const std::string folder = IpcPaths::RuntimeFolder();
    if (folder.empty())
        return;
    const std::string mutexPath = folder + "/" + OlderMutexName;
    const int fd = ::open(mutexPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    if (FlockRetrying(fd, LOCK_EX | LOCK_NB) == 0)
    {
        // Nobody holds it: nothing to tell; the lock goes again at once.
        ::close(fd);
        return;
    }
    // Kept open, as the older programs expect of a newer one, until the process ends.
    g_OlderMutexFd = fd;
    SendOneByte(folder + "/" + OlderEventName);
}
