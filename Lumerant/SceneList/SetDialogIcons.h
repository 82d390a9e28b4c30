#pragma once

class QDialog;

// Gives a dialog window of its own the dark frame and the program's icons,
// as the main window has them; the program's look for scene dialog windows
// (SetDialogWindowLook). GUI thread.
void SetDialogIcons(QDialog* dialog);
