#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class QXmlStreamReader;

// Reads an XML property list into QVariant values. Only a strict subset is
// accepted: dict, array (all elements of one kind), string, integer, date,
// true and false, with dicts and arrays nested at most kMaxDepth deep;
// anything else fails the whole document.
class PlistReader
{
public:
    // Deeper documents are refused: the reader recurses once per level, and
    // downloaded documents could otherwise exhaust the stack.
    static constexpr int kMaxDepth = 100;

    // True when the whole document was read; then the root members are set.
    bool Read(QXmlStreamReader& xml);
    // Why the last Read failed, with the line of the input where it noticed.
    const QString& Error() const { return m_Error; }

    bool IsRootArray() const { return m_RootIsArray; }
    const QVariant& Root() const { return m_Root; }
    // The keys of a root dictionary in the order of their first occurrence.
    const QStringList& RootKeys() const { return m_RootKeys; }

private:
    // Each internal reader starts just after its element's start tag, stops
    // just after its end tag and gives a null value on failure.
    QVariant ReadValue(QXmlStreamReader& xml, const QString& elementName);
    // An array or a dict one level deeper than the current one.
    QVariant ReadContainer(QXmlStreamReader& xml, bool array, QStringList* keys);
    QVariant ReadDict(QXmlStreamReader& xml, QStringList* keys);
    QVariant ReadArray(QXmlStreamReader& xml);
    QVariant ReadString(QXmlStreamReader& xml);
    QVariant ReadInteger(QXmlStreamReader& xml);
    QVariant ReadDate(QXmlStreamReader& xml);
    QVariant ReadBool(QXmlStreamReader& xml, const QString& elementName);
    QVariant ReadLeaf(QXmlStreamReader& xml, const QString& elementName, QVariant initial,
                      QVariant (*convert)(const QString& text));
    // Keeps the first (innermost) reason; returns the null value of a failure.
    QVariant Fail(const QXmlStreamReader& xml, const QString& reason);
    // A failure of the XML reader itself.
    QVariant FailOnXmlError(const QXmlStreamReader& xml);

    bool m_RootIsArray = false;
    QVariant m_Root;
    QStringList m_RootKeys;
    QString m_Error;
    int m_Depth = 0;
};
