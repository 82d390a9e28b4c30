#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QList>
#include <QSize>
#include <QString>

#include <optional>

// An icon made of picture files, one per size, that reads and decodes them
// only when the icon is first drawn or asked for a picture: the program sets
// its icons early in its start, long before (or without ever) showing a
// window. GUI thread only.
class FileSetIconEngine : public QIconEngine
{
public:
    struct TFile
    {
        QString Name;
        QSize Size;
    };

    explicit FileSetIconEngine(QList<TFile> files);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    // The icon of the files, read on first use.
    const QIcon& Loaded();

    QList<TFile> m_Files;
    std::optional<QIcon> m_Icon;
};
