#include "PlistReader.h"

#include <QDateTime>
#include <QXmlStreamReader>

namespace
{
QString TypeName(const QString& elementName)
{
    if (elementName == QLatin1String("true") || elementName == QLatin1String("false"))
        return QStringLiteral("bool");
    return elementName;
}

QVariant ToInteger(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

QVariant ToDate(const QString& text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

QVariant ToString(const QString& text)
{
    return text;
}
}

QVariant PlistReader::Fail(const QXmlStreamReader& xml, const QString& reason)
{
    if (m_Error.isEmpty())
        m_Error = QStringLiteral("%1 (line %2)").arg(reason).arg(xml.lineNumber());
    return QVariant();
}

QVariant PlistReader::FailOnXmlError(const QXmlStreamReader& xml)
{
    return Fail(xml, xml.errorString());
}

bool PlistReader::Read(QXmlStreamReader& xml)
{
    m_Error.clear();
    m_Depth = 0;
    bool rootSeen = false;
    while (!xml.atEnd())
    {
        if (xml.hasError())
        {
            FailOnXmlError(xml);
            return false;
        }
        xml.readNext();
        if (rootSeen || !xml.isStartElement())
            continue;
        const QString name = xml.name().toString();
        if (name == QLatin1String("plist"))
            continue;
        if (name == QLatin1String("array"))
        {
            m_RootIsArray = true;
            m_Root = ReadContainer(xml, true, nullptr);
        }
        else if (name == QLatin1String("dict"))
        {
            m_RootIsArray = false;
            m_Root = ReadContainer(xml, false, &m_RootKeys);
        }
        else
        {
            Fail(xml, QStringLiteral("The document begins with <%1> instead of <plist>, <array> or <dict>").arg(name));
            return false;
        }
        rootSeen = true;
        if (m_Root.isNull())
            return false;
    }
    if (xml.hasError())
    {
        FailOnXmlError(xml);
        return false;
    }
    return true;
}

QVariant PlistReader::ReadValue(QXmlStreamReader& xml, const QString& elementName)
{
    const QString type = TypeName(elementName);
    if (type == QLatin1String("array"))
        return ReadContainer(xml, true, nullptr);
    if (type == QLatin1String("dict"))
        return ReadContainer(xml, false, nullptr);
    if (type == QLatin1String("integer"))
        return ReadInteger(xml);
    if (type == QLatin1String("string"))
        return ReadString(xml);
    if (type == QLatin1String("date"))
        return ReadDate(xml);
    if (type == QLatin1String("bool"))
        return ReadBool(xml, elementName);
    return Fail(xml, QStringLiteral("<%1> is not a value").arg(elementName));
}

QVariant PlistReader::ReadContainer(QXmlStreamReader& xml, bool array, QStringList* keys)
{
    if (m_Depth == kMaxDepth)
        return Fail(xml, QStringLiteral("Arrays and dicts nested deeper than %1 levels").arg(kMaxDepth));
    ++m_Depth;
    const QVariant value = array ? ReadArray(xml) : ReadDict(xml, keys);
    --m_Depth;
    return value;
}

QVariant PlistReader::ReadDict(QXmlStreamReader& xml, QStringList* keys)
{
    if (xml.hasError())
        return FailOnXmlError(xml);
    QVariantHash dict;
    QString key;
    bool expectingKey = true;
    bool insideKey = false;
    while (!xml.atEnd())
    {
        xml.readNext();
        if (xml.isStartElement())
        {
            if (expectingKey)
            {
                if (xml.name() != QLatin1String("key"))
                    return Fail(xml, QStringLiteral("<%1> where a <key> belongs").arg(xml.name()));
                insideKey = true;
                expectingKey = false;
            }
            else
            {
                const QVariant value = ReadValue(xml, xml.name().toString());
                if (value.isNull())
                    return QVariant();
                dict.insert(key, value);
                if (keys && !keys->contains(key))
                    keys->append(key);
                key.clear();
                expectingKey = true;
            }
        }
        else if (xml.isCharacters())
        {
            if (insideKey)
                key = xml.text().toString();
        }
        else if (xml.isEndElement())
        {
            if (xml.name() == QLatin1String("key"))
                insideKey = false;
            else if (xml.name() == QLatin1String("dict"))
                return dict;
            else
                return Fail(xml, QStringLiteral("</%1> inside <dict>").arg(xml.name()));
        }
        if (xml.hasError())
            return FailOnXmlError(xml);
    }
    return dict;
}

QVariant PlistReader::ReadArray(QXmlStreamReader& xml)
{
    if (xml.hasError())
        return FailOnXmlError(xml);
    QVariantList list;
    QString elementType;
    while (!xml.atEnd())
    {
        xml.readNext();
        if (xml.isStartElement())
        {
            const QString name = xml.name().toString();
            const QString type = TypeName(name);
            if (elementType.isEmpty())
                elementType = type;
            else if (type != elementType)
                return Fail(xml, QStringLiteral("<%1> in an array of <%2>").arg(name, elementType));
            const QVariant value = ReadValue(xml, name);
            if (value.isNull())
                return QVariant();
            list.append(value);
        }
        else if (xml.isEndElement() && xml.name() == QLatin1String("array"))
            return list;
        if (xml.hasError())
            return FailOnXmlError(xml);
    }
    return list;
}

QVariant PlistReader::ReadString(QXmlStreamReader& xml)
{
    return ReadLeaf(xml, QStringLiteral("string"), QString(""), ToString);
}

QVariant PlistReader::ReadInteger(QXmlStreamReader& xml)
{
    return ReadLeaf(xml, QStringLiteral("integer"), QVariant(), ToInteger);
}

QVariant PlistReader::ReadDate(QXmlStreamReader& xml)
{
    return ReadLeaf(xml, QStringLiteral("date"), QVariant(), ToDate);
}

QVariant PlistReader::ReadLeaf(QXmlStreamReader& xml, const QString& elementName, QVariant initial,
                               QVariant (*convert)(const QString& text))
{
    if (xml.hasError())
        return FailOnXmlError(xml);
    QVariant value = initial;
    while (!xml.atEnd())
    {
        xml.readNext();
        if (xml.isStartElement())
            return Fail(xml, QStringLiteral("<%1> inside <%2>").arg(xml.name(), elementName));
        if (xml.isCharacters())
            value = convert(xml.text().toString());
        else if (xml.isEndElement())
        {
            if (xml.name() != elementName)
                return Fail(xml, QStringLiteral("</%1> inside <%2>").arg(xml.name(), elementName));
            if (value.isNull())
                return Fail(xml, QStringLiteral("<%1> without a value").arg(elementName));
            return value;
        }
        if (xml.hasError())
            return FailOnXmlError(xml);
    }
    return value;
}

QVariant PlistReader::ReadBool(QXmlStreamReader& xml, const QString& elementName)
{
    if (xml.hasError())
        return FailOnXmlError(xml);
    const bool value = elementName == QLatin1String("true");
    while (!xml.atEnd())
    {
        xml.readNext();
        if (xml.isStartElement())
            return Fail(xml, QStringLiteral("<%1> inside <%2>").arg(xml.name(), elementName));
        if (xml.isEndElement())
        {
            if (xml.name() == QLatin1String("true") || xml.name() == QLatin1String("false"))
                return value;
            return Fail(xml, QStringLiteral("</%1> inside <%2>").arg(xml.name(), elementName));
        }
        if (xml.hasError())
            return FailOnXmlError(xml);
    }
    return value;
}
