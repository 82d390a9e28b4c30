#pragma once

#include "CrashDialog.h"
#include "CrashHandlerGui.h"

#include <QPointer>

// The crash handler's windows in Qt Widgets: a new crash dialog closes the
// one shown, and a dialog the user closes is released. Main thread.
class CrashHandlerWidgets : public CrashHandlerGui
{
public:
    CrashHandlerWidgets() = default;
    ~CrashHandlerWidgets() override;
    CrashHandlerWidgets(const CrashHandlerWidgets&) = delete;
    CrashHandlerWidgets& operator=(const CrashHandlerWidgets&) = delete;

    void ShowCrashDialog() override;
    QObject* Dialog() const override { return m_dialog; }

private:
    void OnDialogFinished(CrashDialog* dialog);

    QPointer<CrashDialog> m_dialog;
};
