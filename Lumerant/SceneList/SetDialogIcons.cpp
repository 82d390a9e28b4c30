#include "SetDialogIcons.h"

#include "EnableDarkModeForWindow.h"
#include "Win32IconController.h"

#include <QDialog>

void SetDialogIcons(QDialog* dialog)
{
    EnableDarkModeForWindow(dialog->winId());
    Win32IconController::Instance()->ApplyDefaultIcon(dialog);
}
