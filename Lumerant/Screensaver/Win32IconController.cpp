#include "Win32IconController.h"

#include "FileSetIconEngine.h"

#include <QDialog>
#include <QFile>

namespace
{
const int kIconSizes[] = {16, 24, 32, 48, 256};
}

Win32IconController* Win32IconController::Instance()
{
    static Win32IconController controller;
    return &controller;
}

int Win32IconController::IconGroup(int state)
{
    switch (state)
    {
    case 1:
        return 102;
    case 2:
        return 103;
    default:
        return 101;
    }
}

QIcon Win32IconController::GetIcon(int state)
{
    QList<FileSetIconEngine::TFile> files;
    const int group = IconGroup(state);
    for (const int size : kIconSizes)
    {
        const QString file = QStringLiteral(":/Lumerant/Icons/%1/%2.png").arg(group).arg(size);
        if (QFile::exists(file))
            files.append({file, QSize(size, size)});
    }
    return files.isEmpty() ? QIcon() : QIcon(new FileSetIconEngine(files));
}

void Win32IconController::SetState(int state)
{
    m_State = state;
    const QIcon icon = GetIcon(state);
    if (m_MainWindow && !icon.isNull())
        m_MainWindow->setWindowIcon(icon);
    if (m_TrayIcon)
    {
        m_TrayIcon->SetIcon(icon);
        m_TrayIcon->SetWallpaperMenuState(state);
    }
}

void Win32IconController::ApplyDefaultIcon(QDialog* dialog)
{
    const QIcon icon = GetIcon(0);
    if (dialog && !icon.isNull())
        dialog->setWindowIcon(icon);
}
