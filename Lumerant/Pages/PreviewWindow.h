#pragma once

#include <QWidget>

#include <memory>

namespace Ui { class PreviewWindow; }
class PreviewVideo;

// A scene's preview video filling the whole window, cut at the sides or at
// the top and bottom rather than letterboxed, with the note picture in the
// user's language centred on the bottom edge. Reports the first key or
// mouse press so that its owner can close it. GUI thread.
class PreviewWindow : public QWidget
{
    Q_OBJECT

public:
    PreviewWindow();
    ~PreviewWindow() override;

    // Plays the preview video into the window.
    PreviewVideo* Player() const { return m_videoPlayer.get(); }

signals:
    void interacted();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LoadNote();

    const std::unique_ptr<Ui::PreviewWindow> m_form;
    std::unique_ptr<PreviewVideo> m_videoPlayer;
};
