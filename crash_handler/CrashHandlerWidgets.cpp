#include "CrashHandlerWidgets.h"

CrashHandlerWidgets::~CrashHandlerWidgets()
{
    delete m_dialog;
}

void CrashHandlerWidgets::ShowCrashDialog()
{
    CrashDialog* previous = m_dialog;
    CrashDialog* dialog = new CrashDialog;
    m_dialog = dialog;
    QObject::connect(dialog, &QDialog::finished, dialog, [this, dialog] { OnDialogFinished(dialog); });
    if (previous)
    {
        previous->close();
        previous->deleteLater();
    }
    dialog->show();
}

void CrashHandlerWidgets::OnDialogFinished(CrashDialog* dialog)
{
    // A replaced dialog's end leaves the current one alone.
    if (dialog != m_dialog)
        return;
    m_dialog->deleteLater();
    m_dialog = nullptr;
}
