#include "Lumerant/TestSupport/CatalogueEntry.h"

#include <PlistReader.h>

#include <QFile>
#include <QVariant>
#include <QXmlStreamReader>

#include <algorithm>
#include <stdexcept>

std::vector<CatalogueEntry> CatalogueEntry::Scenes(const std::string& catalogueFile)
{
    QFile file(QString::fromStdString(catalogueFile));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open the catalogue " + catalogueFile);
    QXmlStreamReader xml(&file);
    PlistReader reader;
    if (!reader.Read(xml) || !reader.IsRootArray())
        throw std::runtime_error("cannot read the catalogue " + catalogueFile + ": " + reader.Error().toStdString());
    std::vector<CatalogueEntry> scenes;
    for (const QVariant& value : reader.Root().toList())
    {
        const QVariantHash fields = value.toHash();
        CatalogueEntry entry;
        entry.className = fields.value(QStringLiteral("class")).toString().toStdString();
        if (entry.className.empty())
            continue;
        entry.code = fields.value(QStringLiteral("code")).toInt();
        entry.name = fields.value(QStringLiteral("name")).toString().toStdString();
        entry.image = fields.value(QStringLiteral("image")).toString().toStdString();
        entry.thumbnail = fields.value(QStringLiteral("thumbnail")).toString().toStdString();
        const QVariantHash options = fields.value(QStringLiteral("options")).toHash();
        for (auto option = options.cbegin(); option != options.cend(); ++option)
            entry.options[option.key().toStdString()] = option.value().toString().toStdString();
        scenes.push_back(std::move(entry));
    }
    return scenes;
}

CatalogueEntry CatalogueEntry::Find(const std::string& catalogueFile, int code)
{
    for (CatalogueEntry& entry : Scenes(catalogueFile))
    {
        if (entry.code != code)
            continue;
        if (entry.name.empty() || entry.image.empty() || entry.thumbnail.empty())
            throw std::runtime_error("the catalogue entry " + std::to_string(code) +
                                     " lacks its name, image or thumbnail");
        return std::move(entry);
    }
    throw std::runtime_error("the catalogue has no scene entry " + std::to_string(code));
}

std::string CatalogueEntry::VideoFileName() const
{
    std::string file = name;
    std::replace(file.begin(), file.end(), ' ', '_');
    return file + ".mp4";
}
