#include "OverlayDialog.h"

#include "ui_OverlayDialog.h"

#include <QApplication>
#include <QEventLoop>

OverlayDialog* OverlayDialog::Create(const QString& message, const QString& details, const QStringList& buttons)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
    {
        // By class name: the window class sits in a library above this one.
        if (!window->inherits("Lumerant"))
            continue;
        auto* dialog = new OverlayDialog(window);
        dialog->message = message;
        dialog->details = details;
        for (int i = 0; i < std::min<int>(buttons.size(), dialog->buttonTexts.size()); ++i)
            dialog->buttonTexts[i] = buttons[i];
        return dialog;
    }
    return nullptr;
}

OverlayDialog::OverlayDialog(QWidget* parent)
    : Overlay(parent, false)
    , m_Ui(std::make_unique<Ui::OverlayDialog>())
{
}

OverlayDialog::~OverlayDialog() = default;

int OverlayDialog::Show()
{
    QEventLoop loop;
    int result = 0;
    connect(this, &Overlay::clicked, &loop, &QEventLoop::quit);
    ShowContent([this, &loop, &result](QWidget* content) { SetUpContent(content, loop, result); });
    loop.exec();
    deleteLater();
    return result;
}

void OverlayDialog::SetUpContent(QWidget* content, QEventLoop& loop, int& result)
{
    m_Ui->setupUi(content);
    m_Ui->message->setText(message);
    m_Ui->message->setHidden(message.isEmpty());
    m_Ui->details->setText(details);
    m_Ui->details->setHidden(details.isEmpty());
    const std::array<QPushButton*, 3> buttons = {m_Ui->button1, m_Ui->button2, m_Ui->button3};
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        buttons[i]->setText(buttonTexts[i]);
        buttons[i]->setHidden(buttonTexts[i].isEmpty());
        const int number = static_cast<int>(i) + 1;
        connect(buttons[i], &QPushButton::clicked, &loop, [&loop, &result, number] {
            result = number;
            loop.quit();
        });
    }
}
