#include "FileSetIconEngine.h"

#include <QPainter>

FileSetIconEngine::FileSetIconEngine(QList<TFile> files)
    : m_Files(std::move(files))
{
}

const QIcon& FileSetIconEngine::Loaded()
{
    if (!m_Icon)
    {
        m_Icon.emplace();
        for (const TFile& file : m_Files)
            m_Icon->addFile(file.Name, file.Size);
    }
    return *m_Icon;
}

void FileSetIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize FileSetIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return Loaded().actualSize(size, mode, state);
}

QPixmap FileSetIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return Loaded().pixmap(size, mode, state);
}

QList<QSize> FileSetIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return Loaded().availableSizes(mode, state);
}

bool FileSetIconEngine::isNull()
{
    // Without reading: a set of files is an icon.
    return m_Files.isEmpty();
}

QIconEngine* FileSetIconEngine::clone() const
{
    return new FileSetIconEngine(*this);
}

QString FileSetIconEngine::key() const
{
    return QStringLiteral("FileSetIconEngine");
}
