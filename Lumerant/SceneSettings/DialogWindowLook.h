#pragma once

#include <functional>

class QDialog;

// The look of a scene's dialog that is a window of its own rather than an
// overlay on the main window (the dark frame and the program's icon). The
// scene host layer cannot reach the program's window libraries, so the
// program hands in how at start-up; until then (a family's tests alone) such
// a dialog keeps the look Qt gives it. GUI thread.

// The program's look for dialog windows; an empty function removes it.
void SetDialogWindowLook(std::function<void(QDialog*)> look);

// Gives dialog the program's look, if the program handed one in.
void ApplyDialogWindowLook(QDialog* dialog);
