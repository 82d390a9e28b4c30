#include "Overlay.h"

#include "Widget.h"

Overlay::Overlay(QWidget* parent, bool plainContent)
    : QObject(parent)
    , m_Backdrop(parent)
    , m_Content(plainContent ? new QWidget(&m_Backdrop) : new Widget(&m_Backdrop))
{
    // Hidden until ShowContent, also when the parent is shown first.
    m_Backdrop.hide();
    connect(&m_Backdrop, &OverlayWidget::clicked, this, &Overlay::clicked);
    m_Content->setAutoFillBackground(true);
}

Overlay::~Overlay()
{
    delete m_Content;
}

void Overlay::ShowContent(const std::function<void(QWidget*)>& setup)
{
    setup(m_Content);
    emit aboutToShow();
    m_Content->adjustSize();
    PositionContent();
    m_Backdrop.show();
    m_Backdrop.raise();
}

void Overlay::PositionContent()
{
    const QWidget* parent = m_Backdrop.parentWidget();
    if (!parent)
        return;
    QSize size = m_Content->sizeHint();
    if (size.width() < 0 || size.height() < 0)
        size = m_Content->size();
    m_Content->setFixedSize(size);
    m_Content->move((parent->width() - size.width()) / 2, (parent->height() - size.height()) / 2);
}
