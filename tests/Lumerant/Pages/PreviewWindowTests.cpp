// The full-screen preview: the video cut to cover any screen, the note in
// the user's language, and the press that ends it.
#include "Lumerant/MainWindow/MainWindowTest.h"

#include <PreviewWindow.h>
#include <Settings.h>

#include <QDir>
#include <QGraphicsView>
#include <QLabel>
#include <QSignalSpy>

namespace
{
class PreviewWindowTest : public MainWindowTest
{
protected:
    // A note picture of one colour in the working folder.
    static void WriteNote(const QString& language, QColor colour)
    {
        QImage note(2000, 256, QImage::Format_RGB32);
        note.fill(colour);
        QDir().mkpath(QStringLiteral("Images"));
        ASSERT_TRUE(note.save(QStringLiteral("Images/videopreview_%1@2x.png").arg(language)));
    }

    static QLabel* Note(const PreviewWindow& window) { return window.findChild<QLabel*>(QStringLiteral("previewNote")); }

    static QColor NoteColour(const PreviewWindow& window)
    {
        const QPixmap note = Note(window)->pixmap();
        return note.isNull() ? QColor() : note.toImage().pixelColor(0, 0);
    }
};
}

TEST_F(PreviewWindowTest, TheVideoCoversTheScreenAndTheNoteSitsOnItsBottomEdge)
{
    const struct
    {
        QSize screen;
        QRect video;
        QPoint note;
    } cases[] = {
        {{1920, 1080}, {0, 0, 1920, 1081}, {460, 952}},
        {{1920, 1200}, {-105, 0, 2130, 1200}, {460, 1072}},
        {{1280, 1024}, {-269, 0, 1818, 1024}, {140, 896}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.screen.width() * 10000 + c.screen.height());
        PreviewWindow window;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(c.screen);
        window.show();
        for (const char* name : {"previewVideo", "previewImage"})
            EXPECT_EQ(c.video, window.findChild<QWidget*>(QString::fromLatin1(name))->geometry()) << name;
        EXPECT_EQ(QRect(c.note, QSize(1000, 128)), Note(window)->geometry());
    }
}

TEST_F(PreviewWindowTest, TheFormIsLaidAsTheDesignerLeftIt)
{
    PreviewWindow window;
    EXPECT_EQ("PreviewWindow", window.objectName());
    EXPECT_EQ("Preview", window.windowTitle());
    EXPECT_EQ(nullptr, window.parentWidget());
    EXPECT_EQ(QSize(760, 428), window.size());
    const auto* video = window.findChild<QGraphicsView*>(QStringLiteral("previewVideo"));
    ASSERT_NE(nullptr, video);
    EXPECT_EQ(QFrame::NoFrame, video->frameShape());
    EXPECT_EQ(Qt::ScrollBarAlwaysOff, video->horizontalScrollBarPolicy());
    EXPECT_EQ(Qt::ScrollBarAlwaysOff, video->verticalScrollBarPolicy());
    // Children stack in creation order: the note over the picture over the video.
    const QObjectList children = window.children();
    QStringList order;
    for (const QObject* child : children)
        if (child->isWidgetType())
            order << child->objectName();
    EXPECT_EQ((QStringList{"previewVideo", "previewImage", "previewNote"}), order);
    EXPECT_TRUE(Note(window)->hasScaledContents());
    EXPECT_EQ(QSize(1000, 128), Note(window)->minimumSize());
    EXPECT_EQ(QSize(1000, 128), Note(window)->maximumSize());
    EXPECT_NE(nullptr, window.Player());
}

TEST_F(PreviewWindowTest, TheNoteFollowsTheLanguageAndFallsBackToEnglish)
{
    WriteNote(QStringLiteral("en"), Qt::red);
    WriteNote(QStringLiteral("de"), Qt::green);
    const struct
    {
        const char* language;
        QColor note;
    } cases[] = {{"de", Qt::green}, {"zh_CN", Qt::red}, {"en", Qt::red}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.language);
        Settings::Instance()->SetLanguageSelection(QString::fromLatin1(c.language));
        PreviewWindow window;
        EXPECT_EQ(Rgb(c.note), Rgb(NoteColour(window)));
    }
}

TEST_F(PreviewWindowTest, WithoutAnEnglishNoteTheNoteStaysEmpty)
{
    Settings::Instance()->SetLanguageSelection(QStringLiteral("fr"));
    PreviewWindow window;
    EXPECT_TRUE(Note(window)->pixmap().isNull());
}

TEST_F(PreviewWindowTest, EveryKeyAndButtonPressIsReportedOnce)
{
    PreviewWindow window;
    ShowAndWait(window);
    QSignalSpy interacted(&window, &PreviewWindow::interacted);
    int presses = 0;
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_A, Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt})
    {
        QTest::keyClick(&window, key);
        EXPECT_EQ(++presses, interacted.count()) << key;
    }
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
    {
        QTest::mouseClick(&window, button, {}, QPoint(10, 10));
        EXPECT_EQ(++presses, interacted.count()) << button;
    }
    QTest::mouseDClick(&window, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_LE(presses + 1, interacted.count()) << "a double click is a press too";
}
