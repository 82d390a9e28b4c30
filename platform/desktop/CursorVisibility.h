#pragma once

#include "DesktopConnection.h"

#include <atomic>

// Hides and shows the pointer over the whole screen through XFixes. The
// server counts hide requests per client: this object sends at most one
// hide before the matching show.
class CursorVisibility
{
public:
    explicit CursorVisibility(DesktopConnection& connection = DesktopConnection::Process());
    // Shows the cursor again when this object hid it.
    ~CursorVisibility();
    CursorVisibility(const CursorVisibility&) = delete;
    CursorVisibility& operator=(const CursorVisibility&) = delete;

    static CursorVisibility& Process();

    // False when XFixes is missing (the cursor then stays as it is).
    bool Hide();
    bool Show();
    bool IsHidden() const { return m_Hidden; }

private:
    DesktopConnection& m_Connection;
    std::atomic<bool> m_Hidden{false};
};
