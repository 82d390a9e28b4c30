#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <string>

// The program's log "Lumerant.log" in the working folder, or in the user's
// state folder when the program may not write its working folder (an
// installed program). Every Qt debug message becomes one line with time
// stamp, session number and level.

// Reads the log settings, removes an old log when it is due, draws the
// session number and installs LogMessageHandler for the whole process.
void InitLogging();

// The log file's path; "Lumerant.log" in the current folder until
// InitLogging has chosen the folder.
QString LogFilePath();

// Qt's message handler: filters, formats and appends one line.
void LogMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

// The current local time as "%Y-%m-%d %X" in the classic locale.
QString CurrentTimeString();

// The engine's log hook: logs the engine's line with the prefix "OGRE:";
// true tells the engine that the line is handled.
bool ForwardEngineLogLine(const std::string& line);

// Logs the start banner: version, the command line and every stored setting
// (identifiers of the "Data" group masked, as logs are uploaded; long values
// cut, with their length).
void LogStartBanner(const QStringList& arguments);
