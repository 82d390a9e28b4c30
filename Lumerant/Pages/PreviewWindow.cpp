#include "PreviewWindow.h"

#include "PreviewVideo.h"
#include "PreviewVideoLibrary.h"
#include "Settings.h"
#include "ui_PreviewWindow.h"

#include <QFileInfo>
#include <QResizeEvent>

namespace
{
// The preview videos' aspect, 760 : 428, and its inverse.
constexpr float kVideoAspect = 1.7757009f;
constexpr float kInverseVideoAspect = 0.5631579f;

QString NotePath(const QString& language)
{
    return QStringLiteral("Images/videopreview_%1@2x.png").arg(language);
}
}

PreviewWindow::PreviewWindow()
    : m_form(std::make_unique<Ui::PreviewWindow>())
{
    m_form->setupUi(this);
    m_videoPlayer = PreviewVideoLibrary::Create(m_form->previewImage, m_form->previewVideo);
    LoadNote();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::LoadNote()
{
    QString path = NotePath(Settings::Instance()->GetLanguageSelection());
    // A file that cannot be looked at counts as missing: English is shown.
    if (!QFileInfo::exists(path))
        path = NotePath(QStringLiteral("en"));
    m_form->previewNote->setPixmap(QPixmap(path));
}

void PreviewWindow::mousePressEvent(QMouseEvent*)
{
    emit interacted();
}

void PreviewWindow::keyPressEvent(QKeyEvent*)
{
    emit interacted();
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    const int width = event->size().width();
    const int height = event->size().height();
    const QSize cover = static_cast<float>(width) / static_cast<float>(height) < kVideoAspect
        ? QSize(static_cast<int>(static_cast<float>(height) * kVideoAspect), height)
        : QSize(width, static_cast<int>(static_cast<float>(width) * kInverseVideoAspect));
    const QPoint origin(static_cast<int>((width - cover.width()) * 0.5), static_cast<int>((height - cover.height()) * 0.5));
    for (QWidget* layer : {static_cast<QWidget*>(m_form->previewImage), static_cast<QWidget*>(m_form->previewVideo)})
    {
        layer->resize(cover);
        layer->move(origin);
    }
    QLabel* note = m_form->previewNote;
    note->move(static_cast<int>((width - note->width()) * 0.5), height - note->height());
}
