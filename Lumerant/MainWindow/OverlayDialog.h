#pragma once

#include "Overlay.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class QEventLoop;
namespace Ui { class OverlayDialog; }

// The application's message box: an overlay on the main window with a message
// line, an optional details text and up to three buttons. Show() blocks in a
// local event loop (other slots of the application keep running) and answers
// the button pressed. The dialog deletes itself after Show(). GUI thread.
class OverlayDialog : public Overlay
{
    Q_OBJECT
public:
    // A hidden dialog on the main window, or null when there is none (take
    // that as the answer 0). Captions beyond the third are ignored; an empty
    // caption hides its button.
    static OverlayDialog* Create(const QString& message, const QString& details, const QStringList& buttons);

    // Opens the dialog and waits: 1 to 3 for the button pressed (by position,
    // also when an earlier caption is empty), 0 when the shade was pressed.
    // Call once; the dialog is deleted later.
    int Show();

private:
    explicit OverlayDialog(QWidget* parent);
    ~OverlayDialog() override;

    void SetUpContent(QWidget* content, QEventLoop& loop, int& result);

    std::unique_ptr<Ui::OverlayDialog> m_Ui;
    QString message;
    QString details;
    std::array<QString, 3> buttonTexts;
};
