#pragma once

#include <QString>

// What the analytics client keeps of the installation in the settings (group
// "Data"): its client id, made on its first run, and the number of runs, this
// one included. Updating them writes the settings file through to the disk,
// so the program begins that on a thread of its own as it starts (Begin), and
// the analytics worker takes the result when it is made (Take).
struct AnalyticsRunRecord
{
    QString clientId;
    // The client id was made by this run.
    bool firstVisit = false;
    int sessionCount = 0;

    // Reads and updates the record on a thread of its own, in the settings of
    // the organisation and application named (the application object, which
    // knows them, does not exist yet). Called once, by main, before any
    // other settings are read.
    static void Begin(const QString& organization, const QString& application);
    // The record Begin updated (waiting for it); when nothing was begun, or
    // it was taken already, the record read and updated now in the
    // application's settings. GUI thread.
    static AnalyticsRunRecord Take();
};
