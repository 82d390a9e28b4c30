#pragma once

#include "OverlayWidget.h"

#include <QObject>

#include <functional>

// A secondary panel shown inside a window instead of as a window of its own:
// a shade over the whole parent (owned by value) with the content panel
// centred on it (owned, a child of the shade). The overlay is a QObject child
// of the parent; it is built before its shade, so the parent deletes the
// overlay (and the overlay its shade) before it would reach the shade itself.
// Created hidden, opened once with ShowContent; whoever listens to clicked()
// decides when it ends. GUI thread.
class Overlay : public QObject
{
    Q_OBJECT
public:
    // plainContent: a plain QWidget content, whose presses travel on to the
    // shade; otherwise a Widget, which keeps them.
    Overlay(QWidget* parent, bool plainContent);
    ~Overlay() override;

    // Builds the content with setup, then sizes, centres and shows the panel
    // above everything else in the parent.
    void ShowContent(const std::function<void(QWidget*)>& setup);

    // Fixes the content at its preferred size and centres it on the parent.
    virtual void PositionContent();

signals:
    // The shade was pressed outside the content.
    void clicked();
    // The content is set up and about to become visible.
    void aboutToShow();

protected:
    OverlayWidget m_Backdrop;
    QWidget* m_Content;
};
