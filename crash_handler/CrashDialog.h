#pragma once

#include <QDialog>

// The crash dialog: tells the user that Lumerant quit unexpectedly and offers
// to reset the settings. Modeless and always on top; "OK" and the caption's
// close button both close it ("finished").
class CrashDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CrashDialog(QWidget* parent = nullptr);

private slots:
    void OnResetSettingsClicked();
};
