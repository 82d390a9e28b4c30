#pragma once

// A pipe whose read end a polling thread watches, so that another thread can
// wake it (to stop it) without touching the connection it reads.
class WakePipe
{
public:
    WakePipe() = default;
    ~WakePipe();
    WakePipe(const WakePipe&) = delete;
    WakePipe& operator=(const WakePipe&) = delete;

    bool Open();
    void Wake();
    void Close();
    int ReadEnd() const { return m_Fds[0]; }

private:
    int m_Fds[2] = {-1, -1};
};
