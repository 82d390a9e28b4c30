#include "TheChronelle/Photo/TheChronellePhotoSelectionDialog.h"

#include "TheChronelle/TheChronelle/ChronelleKeys.h"

#include <Settings.h>

#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

using namespace TheChronelle3D;

namespace
{
// The photo keys keep this prefix in the reduced variant too.
const std::string kFilter = "TheChronelle_CustomPhotoEnableFilter";
const std::string kZoom = "TheChronelle_CustomPhotoZoomFactor";
const std::string kRotation = "TheChronelle_CustomPhotoRotationAngle";
const std::string kPositionX = "TheChronelle_CustomPhotoPositionX";
const std::string kPositionY = "TheChronelle_CustomPhotoPositionY";
const std::string kFileName = "TheChronelle_CustomPhotoFileName";
const std::string kLoadCustomPhoto = "TheChronelle_LoadCustomPhoto";

constexpr float kRotationStep = 15.0f;
const QSize kBakedSize(256, 256);

void ToSepia(QImage& image)
{
    auto channel = [](float value) { return qRound(std::clamp(value, 0.0f, 1.0f) * 255.0f); };
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            const QRgb pixel = image.pixel(x, y);
            const float r = qRed(pixel) / 255.0f;
            const float g = qGreen(pixel) / 255.0f;
            const float b = qBlue(pixel) / 255.0f;
            image.setPixel(x, y,
                           qRgba(channel(0.393f * r + 0.769f * g + 0.189f * b),
                                 channel(0.349f * r + 0.686f * g + 0.168f * b),
                                 channel(0.272f * r + 0.534f * g + 0.131f * b), qAlpha(pixel)));
        }
    }
}
}

TheChronellePhotoSelectionDialog::TheChronellePhotoSelectionDialog(QWidget* parent)
    : QDialog(parent)
    , m_DefaultPicture(QStringLiteral(":/Lumerant/Images/photo.jpg"))
    , m_FrameMask(QStringLiteral(":/Lumerant/Images/photo-mask.png"))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setupUi(this);
    LoadSettings();
    UpdateZoomButtons();
    connect(loadPhotoButton, &QPushButton::clicked, this, &TheChronellePhotoSelectionDialog::LoadPhotoButtonAction);
    connect(defaultPictureButton, &QPushButton::clicked, this,
            &TheChronellePhotoSelectionDialog::DefaultPictureButtonAction);
    connect(doneButton, &QPushButton::clicked, this, &TheChronellePhotoSelectionDialog::DoneButtonAction);
    connect(zoomInButton, &QPushButton::clicked, this,
            [this] { zoomSlider->triggerAction(QAbstractSlider::SliderSingleStepAdd); });
    connect(zoomOutButton, &QPushButton::clicked, this,
            [this] { zoomSlider->triggerAction(QAbstractSlider::SliderSingleStepSub); });

    const std::string fileName = Settings::Instance()->GetString(kFileName, std::string());
    if (fileName.empty() || !LoadPhoto(QString::fromStdString(fileName)))
        DefaultPictureButtonAction();
}

TheChronellePhotoSelectionDialog::~TheChronellePhotoSelectionDialog() = default;

void TheChronellePhotoSelectionDialog::LoadSettings()
{
    Settings* settings = Settings::Instance();
    m_Opened.filter = settings->GetBool(kFilter, m_Opened.filter);
    m_Opened.zoom = settings->GetInt(kZoom, m_Opened.zoom);
    m_Opened.rotation = settings->GetFloat(kRotation, m_Opened.rotation);
    m_Opened.positionX = settings->GetInt(kPositionX, m_Opened.positionX);
    m_Opened.positionY = settings->GetInt(kPositionY, m_Opened.positionY);
    m_Opened.fileName = settings->GetString(kFileName, m_Opened.fileName);
    m_Opened.loadCustomPhoto = settings->GetBool(kLoadCustomPhoto, m_Opened.loadCustomPhoto);

    applyFilterCheckBox->setChecked(settings->GetBool(kFilter, true));
    connect(applyFilterCheckBox, &QCheckBox::stateChanged, this, [this](int state) {
        Settings::Instance()->SetBool(kFilter, state == Qt::Checked);
        UpdatePreview();
    });

    zoomSlider->setValue(std::clamp(settings->GetInt(kZoom, 100), zoomSlider->minimum(), zoomSlider->maximum()));
    connect(zoomSlider, &QSlider::valueChanged, this, [this](int value) {
        Settings::Instance()->SetInt(kZoom, value);
        UpdateZoomButtons();
        UpdateTransformedPhoto();
    });

    auto rotate = [this](float degrees) {
        Settings* settings = Settings::Instance();
        settings->SetFloat(kRotation, settings->GetFloat(kRotation, 0.0f) + degrees);
        UpdateTransformedPhoto();
    };
    connect(rotateCCWButton, &QPushButton::clicked, this, [rotate] { rotate(-kRotationStep); });
    connect(rotateCWButton, &QPushButton::clicked, this, [rotate] { rotate(kRotationStep); });

    connect(preview, &ChronelleImageView::MouseDragged, this, [this](const QPoint& displ) {
        Settings* settings = Settings::Instance();
        settings->SetInt(kPositionX, settings->GetInt(kPositionX, 0) + displ.x());
        settings->SetInt(kPositionY, settings->GetInt(kPositionY, 0) + displ.y());
        UpdateTransformedPhoto();
    });
}

void TheChronellePhotoSelectionDialog::UpdateZoomButtons()
{
    zoomInButton->setEnabled(zoomSlider->value() < zoomSlider->maximum());
    zoomOutButton->setEnabled(zoomSlider->value() > zoomSlider->minimum());
}

bool TheChronellePhotoSelectionDialog::LoadPhoto(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    ResetTransform();
    m_Photo = image;
    UpdateTransformedPhoto();
    Settings::Instance()->SetString(kFileName, path.toStdString());
    EnableTransform(true);
    UpdateZoomButtons();
    return true;
}

void TheChronellePhotoSelectionDialog::EnableTransform(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{rotateCCWButton, rotateCWButton, zoomSlider})
        control->setEnabled(enabled);
    if (!enabled)
    {
        zoomInButton->setEnabled(false);
        zoomOutButton->setEnabled(false);
    }
    preview->SetDragEnabled(enabled);
    preview->setCursor(enabled ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void TheChronellePhotoSelectionDialog::ResetTransform()
{
    m_Busy = true;
    zoomSlider->setValue(100);
    Settings* settings = Settings::Instance();
    settings->SetInt(kPositionX, 0);
    settings->SetInt(kPositionY, 0);
    settings->SetFloat(kRotation, 0.0f);
    m_Busy = false;
}

void TheChronellePhotoSelectionDialog::UpdateTransformedPhoto()
{
    if (m_Busy)
    {
        m_Canvas = m_Photo;
        return;
    }
    Settings* settings = Settings::Instance();
    const qreal zoom = settings->GetInt(kZoom, 100) * 0.01;
    const qreal angle = settings->GetFloat(kRotation, 0.0f);
    const QImage transformed = m_Photo.transformed(QTransform().scale(zoom, zoom).rotate(angle), Qt::SmoothTransformation);

    // The canvas is as large as the photo's longer side; one pixel of drag
    // over the preview moves the photo by m canvas pixels.
    const int side = std::max(m_Photo.width(), m_Photo.height());
    const float m = static_cast<float>(side) / preview->width();
    m_Canvas = QImage(side, side, QImage::Format_RGBA8888);
    m_Canvas.fill(Qt::transparent);
    const float px = settings->GetInt(kPositionX, 0) * m;
    const float py = settings->GetInt(kPositionY, 0) * m;
    const int x0 = static_cast<int>((transformed.width() - side) / 2 - px);
    const int y0 = static_cast<int>((transformed.height() - side) / 2 - py);
    {
        QPainter painter(&m_Canvas);
        painter.drawImage(QRect(0, 0, side, side), transformed, QRect(x0, y0, side, side));
    }
    UpdatePreview();
}

void TheChronellePhotoSelectionDialog::UpdatePreview()
{
    m_PreviewImage = ComposePhoto(preview->size(), true);
    preview->setPixmap(QPixmap::fromImage(m_PreviewImage));
}

QImage TheChronellePhotoSelectionDialog::ComposePhoto(const QSize& size, bool withMask) const
{
    QImage result(size, QImage::Format_RGBA8888);
    result.fill(Qt::transparent);
    {
        const QImage scaled = m_Canvas.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&result);
        painter.drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
        if (withMask)
        {
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.drawImage(QRect(QPoint(0, 0), size), m_FrameMask);
        }
    }
    if (Settings::Instance()->GetBool(kFilter, false) && !result.isNull())
        ToSepia(result);
    return result;
}

void TheChronellePhotoSelectionDialog::LoadPhotoButtonAction()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open image"), QString(),
                                                      tr("Images (*.png *.jpg *.jpeg *.gif *.bmp)"));
    if (!path.isEmpty())
        LoadPhoto(path);
}

void TheChronellePhotoSelectionDialog::DefaultPictureButtonAction()
{
    Settings* settings = Settings::Instance();
    settings->SetString(kFileName, std::string());
    settings->SetBool(kLoadCustomPhoto, false);
    m_Photo = m_DefaultPicture;
    m_Canvas = m_Photo;
    EnableTransform(false);
    ResetTransform();
    UpdatePreview();
}

void TheChronellePhotoSelectionDialog::DoneButtonAction()
{
    Settings* settings = Settings::Instance();
    if (!settings->GetString(kFileName, std::string()).empty())
    {
        // Where the scene looks for it: the working folder. A failed write is
        // told and keeps the dialog open, the settings as they were.
        const QString file = QString::fromLatin1(Keys::kPhotoFile);
        if (!ComposePhoto(kBakedSize, false).save(file))
        {
            saveErrorLabel->setText(
                tr("The photo could not be saved as %1 in %2.").arg(file, QDir::toNativeSeparators(QDir::currentPath())));
            saveErrorLabel->show();
            return;
        }
        saveErrorLabel->hide();
        // Set anew even when it was set, so that the scene reads the new file.
        settings->SetBool(kLoadCustomPhoto, false);
        settings->SetBool(kLoadCustomPhoto, true);
    }
    else
    {
        settings->SetBool(kLoadCustomPhoto, false);
    }
    accept();
}

void TheChronellePhotoSelectionDialog::reject()
{
    m_Busy = true;
    Settings* settings = Settings::Instance();
    settings->SetBool(kFilter, m_Opened.filter);
    settings->SetInt(kZoom, m_Opened.zoom);
    settings->SetFloat(kRotation, m_Opened.rotation);
    settings->SetInt(kPositionX, m_Opened.positionX);
    settings->SetInt(kPositionY, m_Opened.positionY);
    settings->SetString(kFileName, m_Opened.fileName);
    settings->SetBool(kLoadCustomPhoto, m_Opened.loadCustomPhoto);
    QDialog::reject();
}
