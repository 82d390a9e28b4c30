#include "CrashDialog.h"

#include "SettingsKey.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CrashDialog::CrashDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("CrashDialog"));
    setWindowTitle(QStringLiteral("Lumerant Crash Handler"));
    setModal(false);

    auto* message = new QLabel(
        QStringLiteral("Lumerant quit unexpectedly.\n\nIf the problem persists, try resetting the settings."), this);
    message->setObjectName(QStringLiteral("messageLabel"));
    message->setWordWrap(false);

    auto* resetButton = new QPushButton(QStringLiteral("Reset Settings"), this);
    resetButton->setObjectName(QStringLiteral("resetSettingsButton"));
    resetButton->setAutoDefault(false);
    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(resetButton);
    buttons->addWidget(okButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());

    connect(resetButton, &QPushButton::clicked, this, &CrashDialog::OnResetSettingsClicked);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

void CrashDialog::OnResetSettingsClicked()
{
    SettingsKey::ResetSettings();
}
