#pragma once

#include <WindowDescription.h>

#include <QObject>

class QTimer;

// One fader over a display window of the running scene: it fades to black
// (a blurred still of the scene's last frame with the loading logo) before a
// scene switch, and back to transparent once the new scene shows. This class
// holds the fade; Win32FaderWindow is its window. GUI thread: the fade runs
// on the thread's timer, 33 ms steps over 0.3 s.
class FaderWindow : public QObject
{
    Q_OBJECT

public:
    enum Mode
    {
        Still = 0,
        FadingIn = 1,
        FadingOut = 2,
    };

    explicit FaderWindow(const WindowDescription& description);
    ~FaderWindow() override;

    bool IsOpaque() const { return m_Opaque; }
    float GetAlpha() const { return m_Alpha; }
    int GetMode() const { return m_Mode; }
    const WindowDescription& GetDescription() const { return m_Description; }

signals:
    // A fade ended; also at once when Show finds the fader black already or
    // FadeOut finds it not black.
    void AnimationFinished();

protected:
    // Applies m_Alpha (0 transparent .. 1 black) to the window.
    virtual void SetOpacity() = 0;

protected slots:
    // One step of the fade.
    virtual void OnTimer();

public:
    // To black: over the duration when animated, else at once.
    virtual void Show(bool animated);
    // Back to transparent over the duration.
    virtual void FadeOut();
    // The scene the fader fades back to, when the window has to blend with it
    // itself; nothing here.
    virtual void SetBackdrop(const WindowDescription& description) {}

protected:
    WindowDescription m_Description;
    bool m_Opaque = false;
    QTimer* m_Timer;
    int m_Mode = Still;
    float m_Alpha = 0.0f;
    // Seconds a whole fade takes.
    float m_Duration = 0.3f;
};
