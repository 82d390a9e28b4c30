#pragma once

class QDialog;

// Gives a dialog window of its own the dark frame and the program's icons,
// as the main window has them. GUI thread.
void SetDialogIcons(QDialog* dialog);
