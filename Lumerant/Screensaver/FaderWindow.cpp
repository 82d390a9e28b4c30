#include "FaderWindow.h"

#include <QTimer>

FaderWindow::FaderWindow(const WindowDescription& description)
    : m_Description(description)
    , m_Timer(new QTimer(this))
{
    m_Timer->setInterval(33);
    connect(m_Timer, &QTimer::timeout, this, &FaderWindow::OnTimer);
}

FaderWindow::~FaderWindow() = default;

void FaderWindow::Show(bool animated)
{
    if (!m_Opaque && !animated)
    {
        m_Alpha = 1.0f;
        SetOpacity();
        m_Opaque = true;
    }
    if (m_Opaque)
    {
        emit AnimationFinished();
        return;
    }
    m_Mode = FadingIn;
    m_Alpha = 0.0f;
    m_Timer->start();
}

void FaderWindow::FadeOut()
{
    if (!m_Opaque)
    {
        emit AnimationFinished();
        return;
    }
    m_Mode = FadingOut;
    m_Timer->start();
}

void FaderWindow::OnTimer()
{
    const float step = static_cast<float>(m_Timer->interval()) * 0.001f / m_Duration;
    if (m_Mode == FadingIn)
    {
        m_Alpha += step;
        if (m_Alpha >= 1.0f)
        {
            m_Alpha = 1.0f;
            m_Mode = Still;
            m_Opaque = true;
        }
    }
    else
    {
        m_Alpha -= step;
        if (!(m_Alpha > 0.0f))
        {
            m_Alpha = 0.0f;
            m_Mode = Still;
            m_Opaque = false;
        }
    }
    SetOpacity();
    if (m_Mode == Still)
    {
        m_Timer->stop();
        emit AnimationFinished();
    }
}
