#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the Qt messages of the process (all levels) while it lives, in
// place of the installed handler.
class MessageCapture
{
public:
    MessageCapture()
    {
        Messages().clear();
        m_Previous = qInstallMessageHandler(&Collect);
    }
    ~MessageCapture() { qInstallMessageHandler(m_Previous); }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    static QStringList& Messages()
    {
        static QStringList messages;
        return messages;
    }

    // The messages that contain every one of the texts.
    static QStringList Containing(const QStringList& texts)
    {
        QStringList found;
        for (const QString& message : Messages())
        {
            bool all = true;
            for (const QString& text : texts)
                all = all && message.contains(text);
            if (all)
                found.append(message);
        }
        return found;
    }

private:
    static void Collect(QtMsgType, const QMessageLogContext&, const QString& message) { Messages().append(message); }

    QtMessageHandler m_Previous = nullptr;
};
