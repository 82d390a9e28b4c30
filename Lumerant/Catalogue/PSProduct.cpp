#include "PSProduct.h"

#include "PSTagController.h"
#include "Store.h"

#include <QDebug>

namespace
{
QString g_Language = QStringLiteral("en");

bool ConvertsToText(const QVariant& value)
{
    switch (value.typeId())
    {
    case QMetaType::QVariantHash:
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return false;
    default:
        return value.canConvert<QString>();
    }
}

QString Text(const QVariantHash& entry, const QString& key)
{
    const QVariant value = entry.value(key);
    return ConvertsToText(value) ? value.toString() : QString();
}

QString LocalizedText(const QVariantHash& entry, const QString& key)
{
    const QString localized = Text(entry, key + QLatin1Char('_') + g_Language);
    return localized.isEmpty() ? Text(entry, key) : localized;
}

CataloguePicture Picture(const QVariantHash& entry, const QString& key, const QString& suffix)
{
    return CataloguePicture(QStringLiteral("Wallpapers/") + Text(entry, key) + suffix);
}
}

PSProduct::PSProduct(const QVariantHash& entry)
{
    m_Name = LocalizedText(entry, QStringLiteral("name"));
    m_CatalogueName = Text(entry, QStringLiteral("name"));
    m_Thumbnail = Picture(entry, QStringLiteral("thumbnail"), QStringLiteral("@2x.jpg"));
    const QVariant hidden = entry.value(QStringLiteral("hidden"));
    m_Hidden = hidden.canConvert<bool>() && hidden.toBool();
    m_Description = LocalizedText(entry, QStringLiteral("description"));
    m_Video = Text(entry, QStringLiteral("video"));
    const QVariant code = entry.value(QStringLiteral("code"));
    m_Id = code.canConvert<int>() ? code.toInt() : 0;
    m_Image = Picture(entry, QStringLiteral("image"), QStringLiteral(".jpg"));
    m_ClassName = Text(entry, QStringLiteral("class")).toStdString();
    const QVariant options = entry.value(QStringLiteral("options"));
    if (options.canConvert<QVariantHash>())
        m_Options = options.toHash();
    const std::string productId = Text(entry, QStringLiteral("productId")).toStdString();
    if (!productId.empty())
    {
        m_HostedContent = Store::Instance()->FindProduct(productId);
        if (!m_HostedContent)
            qDebug().nospace().noquote() << "WARNING: Product with id " << QString::fromStdString(productId)
                                         << " not found.";
    }
    m_Badge = Picture(entry, QStringLiteral("badge"), QStringLiteral("@2x.png"));
    const QVariant tags = entry.value(QStringLiteral("tags"));
    if (tags.canConvert<QStringList>())
    {
        for (const QString& tag : tags.toStringList())
            m_Tags.push_back(PSTagController::Instance()->GetOrCreateTag(tag));
    }
    const QVariant date = entry.value(QStringLiteral("release_date"));
    if (date.canConvert<QDateTime>())
        m_ReleaseDate = date.toDateTime();
    if (m_ReleaseDate.isNull())
        m_ReleaseDate = QDateTime::fromSecsSinceEpoch(m_Id, Qt::UTC).toLocalTime();
}

std::map<std::string, std::string> PSProduct::GetOptions() const
{
    std::map<std::string, std::string> options;
    for (auto it = m_Options.cbegin(); it != m_Options.cend(); ++it)
        options[it.key().toStdString()] = ConvertsToText(it.value()) ? it.value().toString().toStdString() : "";
    return options;
}

void PSProduct::SetLanguage(const QString& languageCode)
{
    g_Language = languageCode;
}

QString PSProduct::GetLanguage()
{
    return g_Language;
}
