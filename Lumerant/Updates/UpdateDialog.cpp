#include "UpdateDialog.h"

#include "UpdaterOverlay.h"
#include "UpdaterWindow.h"
#include "Win32IconController.h"
#include "ui_UpdateDialog.h"

UpdateDialog::UpdateDialog(QWidget* parentWidget) : m_Form(std::make_unique<Ui::UpdateDialog>())
{
    if (parentWidget)
    {
        m_Overlay = new UpdaterOverlay(parentWidget, false);
        m_Overlay->ShowContent([this](QWidget* content) { m_Form->setupUi(content); });
    }
    else
    {
        m_Window = new UpdaterWindow(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
        m_Window->setAttribute(Qt::WA_DeleteOnClose);
        m_Form->setupUi(m_Window);
        Win32IconController::Instance()->ApplyDefaultIcon(m_Window);
        m_Window->setModal(true);
        m_Window->show();
        m_Window->raise();
    }
    m_Form->progressBar->setValue(0);
    connect(m_Form->cancelButton, &QPushButton::clicked, this, &UpdateDialog::CancelButtonPressed);
}

UpdateDialog::~UpdateDialog()
{
    if (m_Window)
        m_Window->deleteLater();
    if (m_Overlay)
        m_Overlay->deleteLater();
}

QLabel* UpdateDialog::ActionLabel() const
{
    return m_Form->actionLabel;
}

QProgressBar* UpdateDialog::ProgressBar() const
{
    return m_Form->progressBar;
}

QPushButton* UpdateDialog::CancelButton() const
{
    return m_Form->cancelButton;
}
