// The photo dialog of the Chronelle's pendant, off screen: the square
// canvas a photo gets, dragging, turning and zooming it, the sepia filter,
// the picture Done bakes into the working folder, and Cancel, which puts
// every setting back.
#include "Lumerant/TestSupport/SettingsDialogTest.h"
#include "TheChronelle/Photo/TheChronellePhotoSelectionDialog.h"

#include <Settings.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>

#include <functional>
#include <vector>

namespace
{
const char kLoadCustomPhoto[] = "TheChronelle_LoadCustomPhoto";
const char kFileName[] = "TheChronelle_CustomPhotoFileName";

class PhotoSelectionDialogTest : public SettingsDialogTest
{
protected:
    // A picture file in the working folder, filled by paint (x, y) -> colour.
    static QString WritePhoto(const char* name, QSize size, const std::function<QRgb(int, int)>& paint)
    {
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, paint(x, y));
        const QString path = QDir::current().absoluteFilePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path));
        return path;
    }

    static QString Plain(const char* name, QRgb colour)
    {
        return WritePhoto(name, {200, 200}, [colour](int, int) { return colour; });
    }

    // The dialog as the settings dialog makes it, over a window of the test.
    TheChronellePhotoSelectionDialog* Open()
    {
        auto* dialog = new TheChronellePhotoSelectionDialog(&m_Window);
        dialog->show();
        return dialog;
    }

    static void Drag(QWidget* view, QPoint from, QPoint to)
    {
        QMouseEvent press(QEvent::MouseButtonPress, from, view->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(view, &press);
        QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, view->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(view, &release);
    }
};
}

TEST_F(PhotoSelectionDialogTest, AWidePhotoGetsASquareCanvasThatADragMovesByThePreviewScale)
{
    // Red on the left half, blue on the right.
    const QString path =
        WritePhoto("wide.png", {1000, 500}, [](int x, int) { return x < 500 ? qRgb(255, 0, 0) : qRgb(0, 0, 255); });
    TheChronellePhotoSelectionDialog* dialog = Open();
    ASSERT_TRUE(dialog->LoadPhoto(path));
    EXPECT_EQ(QSize(1000, 1000), dialog->Canvas().size());
    EXPECT_EQ(qRgb(255, 0, 0), dialog->Canvas().pixel(499, 500));
    EXPECT_EQ(qRgb(0, 0, 255), dialog->Canvas().pixel(500, 500));
    EXPECT_EQ(0, qAlpha(dialog->Canvas().pixel(500, 100))) << "above the photo the canvas is clear";

    Drag(dialog->preview, {100, 100}, {110, 100});
    EXPECT_EQ(10, Settings::Instance()->GetInt("TheChronelle_CustomPhotoPositionX", 0));
    // 10 preview pixels of a 411-pixel preview over 1000 canvas pixels.
    EXPECT_EQ(qRgb(255, 0, 0), dialog->Canvas().pixel(523, 500));
    EXPECT_EQ(qRgb(0, 0, 255), dialog->Canvas().pixel(524, 500));
    dialog->reject();
}

TEST_F(PhotoSelectionDialogTest, FourTurnsClockwiseStoreSixtyDegreesOnASquareCanvas)
{
    TheChronellePhotoSelectionDialog* dialog = Open();
    ASSERT_TRUE(dialog->LoadPhoto(Plain("green.png", qRgb(0, 200, 0))));
    for (int turn = 0; turn < 4; ++turn)
        dialog->rotateCWButton->click();
    EXPECT_FLOAT_EQ(60.0f, Settings::Instance()->GetFloat("TheChronelle_CustomPhotoRotationAngle", 0.0f));
    EXPECT_EQ(QSize(200, 200), dialog->Canvas().size());
    EXPECT_EQ(0, qAlpha(dialog->Canvas().pixel(0, 0))) << "the turned photo leaves the corner";
    EXPECT_EQ(qRgb(0, 200, 0), dialog->Canvas().pixel(100, 100));
    dialog->rotateCCWButton->click();
    EXPECT_FLOAT_EQ(45.0f, Settings::Instance()->GetFloat("TheChronelle_CustomPhotoRotationAngle", 0.0f));
    dialog->reject();
}

TEST_F(PhotoSelectionDialogTest, TheZoomButtonsStopAtFiveHundredAndFiftyPercent)
{
    TheChronellePhotoSelectionDialog* dialog = Open();
    ASSERT_TRUE(dialog->LoadPhoto(Plain("green.png", qRgb(0, 200, 0))));
    EXPECT_TRUE(dialog->zoomInButton->isEnabled());
    EXPECT_TRUE(dialog->zoomOutButton->isEnabled());
    for (int click = 0; click < 40; ++click)
        dialog->zoomInButton->click();
    EXPECT_EQ(500, Settings::Instance()->GetInt("TheChronelle_CustomPhotoZoomFactor", 0));
    EXPECT_FALSE(dialog->zoomInButton->isEnabled());
    EXPECT_TRUE(dialog->zoomOutButton->isEnabled());
    for (int click = 0; click < 45; ++click)
        dialog->zoomOutButton->click();
    EXPECT_EQ(50, Settings::Instance()->GetInt("TheChronelle_CustomPhotoZoomFactor", 0));
    EXPECT_FALSE(dialog->zoomOutButton->isEnabled());
    EXPECT_TRUE(dialog->zoomInButton->isEnabled());
    dialog->reject();
}

TEST_F(PhotoSelectionDialogTest, TheFilterTurnsTheBakedPictureSepia)
{
    TheChronellePhotoSelectionDialog* dialog = Open();
    ASSERT_TRUE(dialog->LoadPhoto(Plain("red.png", qRgb(255, 0, 0))));
    dialog->applyFilterCheckBox->setChecked(true);
    EXPECT_EQ(qRgb(100, 89, 69), dialog->ComposePhoto({256, 256}, false).pixel(128, 128));
    dialog->applyFilterCheckBox->setChecked(false);
    EXPECT_FALSE(Settings::Instance()->GetBool("TheChronelle_CustomPhotoEnableFilter", true));
    EXPECT_EQ(qRgb(255, 0, 0), dialog->ComposePhoto({256, 256}, false).pixel(128, 128));
    dialog->reject();
}

TEST_F(PhotoSelectionDialogTest, ANonPictureLeavesThePhotoAndItsName)
{
    const QString photo = Plain("green.png", qRgb(0, 200, 0));
    QFile text(QStringLiteral("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    TheChronellePhotoSelectionDialog* dialog = Open();
    ASSERT_TRUE(dialog->LoadPhoto(photo));
    EXPECT_FALSE(dialog->LoadPhoto(QStringLiteral("notes.png")));
    EXPECT_FALSE(dialog->LoadPhoto(QStringLiteral("missing.png")));
    EXPECT_EQ(photo.toStdString(), Settings::Instance()->GetString(kFileName, ""));
    EXPECT_EQ(qRgb(0, 200, 0), dialog->Canvas().pixel(100, 100));
    dialog->reject();
}

TEST_F(PhotoSelectionDialogTest, DoneBakesTheFramelessPictureAndSetsTheFlagAnew)
{
    Settings::Instance()->SetBool("TheChronelle_CustomPhotoEnableFilter", false);
    Settings::Instance()->SetBool(kLoadCustomPhoto, true);
    QPointer<TheChronellePhotoSelectionDialog> dialog = Open();
    ASSERT_TRUE(dialog->LoadPhoto(Plain("green.png", qRgb(0, 200, 0))));
    // The preview shows the pendant's frame over the photo's corner.
    EXPECT_NE(qRgb(0, 200, 0), dialog->PreviewImage().pixel(2, 2));

    const std::vector<QVariant> flags = ValuesWrittenTo(QString::fromLatin1(kLoadCustomPhoto), [&dialog] { dialog->doneButton->click(); });
    EXPECT_EQ((std::vector<QVariant>{false, true}), flags);
    const QImage baked(QStringLiteral("TheChronellePhoto.png"));
    ASSERT_FALSE(baked.isNull());
    EXPECT_EQ(QSize(256, 256), baked.size());
    EXPECT_EQ(qRgb(0, 200, 0), baked.pixel(2, 2) | 0xff000000u) << "no frame in the baked picture";
    EXPECT_EQ(qRgb(0, 200, 0), baked.pixel(128, 128) | 0xff000000u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull()) << "the dialog deletes itself once closed";
}

// A photo that cannot be written (a folder stands in its place) is told in
// the dialog, which stays open with the flag untouched; a later Done saves.
TEST_F(PhotoSelectionDialogTest, DoneThatCannotSaveSaysSoAndKeepsTheDialogOpen)
{
    Settings::Instance()->SetBool(kLoadCustomPhoto, false);
    QPointer<TheChronellePhotoSelectionDialog> dialog = Open();
    ASSERT_TRUE(dialog->LoadPhoto(Plain("green.png", qRgb(0, 200, 0))));
    ASSERT_TRUE(QDir::current().mkdir(QStringLiteral("TheChronellePhoto.png")));
    EXPECT_FALSE(dialog->saveErrorLabel->isVisible());

    const std::vector<QVariant> flags =
        ValuesWrittenTo(QString::fromLatin1(kLoadCustomPhoto), [&dialog] { dialog->doneButton->click(); });
    EXPECT_TRUE(flags.empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->saveErrorLabel->isVisible());
    EXPECT_TRUE(dialog->saveErrorLabel->text().contains(QStringLiteral("TheChronellePhoto.png")));
    EXPECT_FALSE(Settings::Instance()->GetBool(kLoadCustomPhoto, true));

    ASSERT_TRUE(QDir::current().rmdir(QStringLiteral("TheChronellePhoto.png")));
    dialog->doneButton->click();
    EXPECT_FALSE(QImage(QStringLiteral("TheChronellePhoto.png")).isNull());
    EXPECT_TRUE(Settings::Instance()->GetBool(kLoadCustomPhoto, false));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(PhotoSelectionDialogTest, DoneOnTheDefaultPictureWritesNothing)
{
    Settings::Instance()->SetBool(kLoadCustomPhoto, true);
    TheChronellePhotoSelectionDialog* dialog = Open();
    EXPECT_FALSE(Settings::Instance()->GetBool(kLoadCustomPhoto, true)) << "the default picture is no custom photo";
    EXPECT_FALSE(dialog->rotateCWButton->isEnabled());
    EXPECT_FALSE(dialog->zoomSlider->isEnabled());
    EXPECT_FALSE(dialog->Canvas().isNull()) << "the compiled-in default picture";
    dialog->doneButton->click();
    EXPECT_FALSE(QFile::exists(QStringLiteral("TheChronellePhoto.png")));
    EXPECT_FALSE(Settings::Instance()->GetBool(kLoadCustomPhoto, true));
}

TEST_F(PhotoSelectionDialogTest, CancelPutsBackTheSevenSettings)
{
    const QString first = Plain("first.png", qRgb(0, 200, 0));
    Settings* settings = Settings::Instance();
    settings->SetBool("TheChronelle_CustomPhotoEnableFilter", false);
    settings->SetInt("TheChronelle_CustomPhotoZoomFactor", 150);
    settings->SetFloat("TheChronelle_CustomPhotoRotationAngle", 30.0f);
    settings->SetInt("TheChronelle_CustomPhotoPositionX", 7);
    settings->SetInt("TheChronelle_CustomPhotoPositionY", -3);
    settings->SetString(kFileName, first.toStdString());
    settings->SetBool(kLoadCustomPhoto, true);

    TheChronellePhotoSelectionDialog* dialog = Open();
    EXPECT_EQ(100, settings->GetInt("TheChronelle_CustomPhotoZoomFactor", 0)) << "a stored photo opens untransformed";
    ASSERT_TRUE(dialog->LoadPhoto(Plain("second.png", qRgb(0, 0, 200))));
    dialog->rotateCWButton->click();
    dialog->zoomInButton->click();
    Drag(dialog->preview, {50, 50}, {60, 40});
    dialog->applyFilterCheckBox->setChecked(true);
    dialog->defaultPictureButton->click();
    dialog->reject();

    EXPECT_FALSE(settings->GetBool("TheChronelle_CustomPhotoEnableFilter", true));
    EXPECT_EQ(150, settings->GetInt("TheChronelle_CustomPhotoZoomFactor", 0));
    EXPECT_FLOAT_EQ(30.0f, settings->GetFloat("TheChronelle_CustomPhotoRotationAngle", 0.0f));
    EXPECT_EQ(7, settings->GetInt("TheChronelle_CustomPhotoPositionX", 0));
    EXPECT_EQ(-3, settings->GetInt("TheChronelle_CustomPhotoPositionY", 0));
    EXPECT_EQ(first.toStdString(), settings->GetString(kFileName, ""));
    EXPECT_TRUE(settings->GetBool(kLoadCustomPhoto, false));
}
