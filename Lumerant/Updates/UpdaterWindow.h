#pragma once

#include <QDialog>

// The update progress as a small window of its own, for callers without a window.
class UpdaterWindow : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;
};
