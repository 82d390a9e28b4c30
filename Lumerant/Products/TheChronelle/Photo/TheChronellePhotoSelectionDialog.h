#pragma once

#include "ui_TheChronellePhotoSelectionDialog.h"

#include <QDialog>
#include <QImage>
#include <QString>

// Lets the user frame a photo for the Chronelle's pendant: load a picture,
// drag, zoom (50 % to 500 %) and turn it (15° a click) in a square canvas as
// large as the picture's longer side, optionally in sepia, and bake it with
// Done into "TheChronellePhoto.png" (256 x 256) in the working folder, which
// the scene then shows ("TheChronelle_LoadCustomPhoto"). Every change is
// written to the "TheChronelle_CustomPhoto..." settings at once; Cancel puts
// back the seven values the dialog opened with. Deletes itself when closed.
// GUI thread.
class TheChronellePhotoSelectionDialog : public QDialog, public Ui::TheChronellePhotoSelectionDialog
{
    Q_OBJECT

public:
    explicit TheChronellePhotoSelectionDialog(QWidget* parent);
    ~TheChronellePhotoSelectionDialog() override;

    // Shows the picture file (format by content) untransformed and keeps its
    // name; false, changing nothing, when it is no picture.
    bool LoadPhoto(const QString& path);
    // The canvas scaled into size, centred, with the frame over it when asked,
    // in sepia while the filter is on.
    QImage ComposePhoto(const QSize& size, bool withMask) const;
    const QImage& Canvas() const { return m_Canvas; }
    const QImage& PreviewImage() const { return m_PreviewImage; }

    // Cancel, Escape and the close button (QDialog's slot): the settings as
    // they were when the dialog opened.
    void reject() override;

protected slots:
    void LoadPhotoButtonAction();
    void DefaultPictureButtonAction();
    void DoneButtonAction();

private:
    struct StoredSettings
    {
        bool filter = true;
        int zoom = 100;
        float rotation = 0.0f;
        int positionX = 0;
        int positionY = 0;
        std::string fileName;
        bool loadCustomPhoto = false;
    };

    void LoadSettings();
    void UpdateZoomButtons();
    void ResetTransform();
    void UpdateTransformedPhoto();
    void UpdatePreview();
    void EnableTransform(bool enabled);

    QImage m_DefaultPicture;
    QImage m_FrameMask;
    QImage m_Photo;
    QImage m_Canvas;
    QImage m_PreviewImage;
    bool m_Busy = false;
    StoredSettings m_Opened;
};
