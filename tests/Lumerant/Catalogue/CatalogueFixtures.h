#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Writers of small catalogue and tag files for the tests.
namespace CatalogueFixtures
{
// One catalogue entry; extra holds further key/value elements as they stand in the file.
inline QByteArray Entry(int code, const QString& name, const QStringList& tags = {}, const QByteArray& extra = {})
{
    QByteArray entry = "<dict><key>code</key><integer>" + QByteArray::number(code) + "</integer>";
    entry += "<key>name</key><string>" + name.toUtf8() + "</string>";
    entry += "<key>class</key><string>" + name.toUtf8() + "Wallpaper</string>";
    if (!tags.isEmpty())
    {
        entry += "<key>tags</key><array>";
        for (const QString& tag : tags)
            entry += "<string>" + tag.toUtf8() + "</string>";
        entry += "</array>";
    }
    return entry + extra + "</dict>";
}

inline QByteArray Catalogue(const QList<QByteArray>& entries)
{
    QByteArray document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n";
    for (const QByteArray& entry : entries)
        document += entry + "\n";
    return document + "</array>\n</plist>\n";
}

// A dictionary file of definitions: name -> attributes (each "key=value").
inline QByteArray Definitions(const QList<QPair<QString, QStringList>>& definitions)
{
    QByteArray document = "<plist version=\"1.0\"><dict>";
    for (const auto& [name, attributes] : definitions)
    {
        document += "<key>" + name.toUtf8() + "</key><dict>";
        for (const QString& attribute : attributes)
        {
            const qsizetype split = attribute.indexOf('=');
            document += "<key>" + attribute.left(split).toUtf8() + "</key><string>" +
                        attribute.mid(split + 1).toUtf8() + "</string>";
        }
        document += "</dict>";
    }
    return document + "</dict></plist>";
}
}
