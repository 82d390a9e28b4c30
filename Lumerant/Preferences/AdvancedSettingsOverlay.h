#pragma once

#include "Overlay.h"

#include <QString>

#include <memory>

namespace Ui { class AdvancedSettingsDialog; }

// The hidden panel for support cases: the release channel, the switches the
// preferences do not show, the program's folders and the upload of the log
// and the newest crash dump. Opens at once on its parent (the main window);
// whoever listens to clicked() closes it. GUI thread.
class AdvancedSettingsOverlay : public Overlay
{
    Q_OBJECT
public:
    explicit AdvancedSettingsOverlay(QWidget* parent);
    ~AdvancedSettingsOverlay() override;

    // Posts "Lumerant.log" of the working folder and the newest crash dump to
    // the diagnostic upload service (settings "DiagnosticUpload…"; no host,
    // no upload) and shows the result in a message box on the main window.
    // Without either file nothing is sent or shown.
    static void SendDiagnosticData();
    // The newest of the program's crash dumps in the dump folder; empty when there is none.
    static QString NewestCrashDump();

private:
    void Bind(QWidget* content);

    std::unique_ptr<Ui::AdvancedSettingsDialog> m_Ui;
};

// The folder of the program's crash dumps (see CrashDumpFolder).
QString GetCrashDumpFolder();
