#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;
class UpdaterOverlay;
class UpdaterWindow;
namespace Ui
{
class UpdateDialog;
}

// The progress of an installer download with a Cancel button: a panel over
// the given window, or a modal window of its own when there is none.
class UpdateDialog : public QObject
{
    Q_OBJECT
public:
    explicit UpdateDialog(QWidget* parentWidget);
    ~UpdateDialog() override;

    QLabel* ActionLabel() const;
    QProgressBar* ProgressBar() const;
    QPushButton* CancelButton() const;

signals:
    void CancelButtonPressed();

private:
    std::unique_ptr<Ui::UpdateDialog> m_Form;
    // The window deletes itself when closed; the pointers then clear.
    QPointer<UpdaterWindow> m_Window;
    QPointer<UpdaterOverlay> m_Overlay;
};
