#pragma once

#include <QObject>

#include <vector>

class FaderWindow;

// The fader windows of the current scene switch, in creation order (one per
// shown display window); owns them. Only the first fader reports the end of
// a fade, through AnimationFinished. GUI thread.
class FaderWindowsController : public QObject
{
    Q_OBJECT

public:
    FaderWindowsController() = default;
    ~FaderWindowsController() override;

    // Takes the fader over.
    void Add(FaderWindow* fader);
    bool IsEmpty() const { return m_Faders.empty(); }
    // Null when there is none.
    FaderWindow* First() const { return m_Faders.empty() ? nullptr : m_Faders.front(); }
    const std::vector<FaderWindow*>& Faders() const { return m_Faders; }
    // Deletes every fader (once control is back in the event loop: one of
    // them may be reporting right now) and empties the list.
    void DeleteAll();

signals:
    void AnimationFinished();

private:
    std::vector<FaderWindow*> m_Faders;
};
