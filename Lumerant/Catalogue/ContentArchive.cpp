#include "ContentArchive.h"

#include "PlistReader.h"
#include "ZipLibrary.h"

#include <QString>
#include <QXmlStreamReader>

namespace
{
const QString kInfoName = QStringLiteral("ContentInfo.plist");

QString EntryName(zip_t* archive, zip_int64_t index)
{
    const char* name = Zip()->GetName(archive, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
    return name ? QString::fromUtf8(name).replace(QLatin1Char('\\'), QLatin1Char('/')) : QString();
}

bool IsSafeEntryName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || (name.size() > 1 && name[1] == QLatin1Char(':')))
        return false;
    for (const QString& part : name.split(QLatin1Char('/')))
    {
        if (part == QLatin1String(".."))
            return false;
    }
    return true;
}
}

ContentArchive::ContentArchive(const std::filesystem::path& path)
{
    int error = 0;
    const ZipLibrary* zip = Zip();
    m_Zip = zip ? zip->Open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
}

ContentArchive::~ContentArchive()
{
    if (m_Zip)
        Zip()->Discard(m_Zip);
}

bool ContentArchive::HasSafeEntryNames() const
{
    if (!m_Zip)
        return false;
    const zip_int64_t count = Zip()->GetNumEntries(m_Zip, 0);
    for (zip_int64_t i = 0; i < count; ++i)
    {
        if (!IsSafeEntryName(EntryName(m_Zip, i)))
            return false;
    }
    return true;
}

std::string ContentArchive::ReadContentVersion() const
{
    if (!m_Zip)
        return {};
    // An open archive means the library is loaded.
    const ZipLibrary& zip = *Zip();
    const zip_int64_t count = zip.GetNumEntries(m_Zip, 0);
    for (zip_int64_t i = 0; i < count; ++i)
    {
        if (EntryName(m_Zip, i).compare(kInfoName, Qt::CaseInsensitive) != 0)
            continue;
        zip_stat_t stat;
        zip.StatInit(&stat);
        if (zip.StatIndex(m_Zip, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)
            || stat.size > static_cast<zip_uint64_t>(kMaxInfoSize))
            return {};
        zip_file_t* entry = zip.FopenIndex(m_Zip, static_cast<zip_uint64_t>(i), 0);
        if (!entry)
            return {};
        QByteArray document(static_cast<qsizetype>(stat.size), '\0');
        const zip_int64_t read = zip.Fread(entry, document.data(), stat.size);
        zip.Fclose(entry);
        if (read != static_cast<zip_int64_t>(stat.size))
            return {};
        return VersionFromInfo(document);
    }
    return {};
}

std::string ContentArchive::VersionFromInfo(const QByteArray& document)
{
    QXmlStreamReader xml(document);
    PlistReader reader;
    if (!reader.Read(xml) || reader.Root().isNull() || !reader.Root().canConvert<QVariantHash>()
        || reader.Root().typeId() == QMetaType::QVariantList)
        return {};
    const QVariant version = reader.Root().toHash().value(QStringLiteral("ContentVersion"));
    if (!version.canConvert<QString>())
        return {};
    return version.toString().toStdString();
}
