#include "ApplicationLog.h"
#include "LMApplication.h"
#include "ProgramVersionNote.h"

#include <QDebug>

// The version the updater compares published builds against.
LUMERANT_PROGRAM_VERSION_NOTE(1, 6, 0, 539);

int main(int argc, char** argv)
{
    const int exitCode = g_Application.Run(argc, argv);
    qDebug() << CurrentTimeString() << "Lumerant finished with code" << exitCode;
    return exitCode;
}
