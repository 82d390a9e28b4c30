#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <mutex>

// Collects the Qt messages of the process (all levels) while it lives, in
// place of the installed handler. Messages come from any thread (the
// engine's lines from its render and load threads), so the list is only
// touched under its lock and read as a copy.
class MessageCapture
{
public:
    MessageCapture()
    {
        Clear();
        m_Previous = qInstallMessageHandler(&Collect);
    }
    ~MessageCapture() { qInstallMessageHandler(m_Previous); }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    // The messages collected so far.
    static QStringList Messages()
    {
        std::lock_guard<std::mutex> lock(Store().mutex);
        return Store().messages;
    }

    static void Clear()
    {
        std::lock_guard<std::mutex> lock(Store().mutex);
        Store().messages.clear();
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
    struct Collected
    {
        std::mutex mutex;
        QStringList messages;
    };

    static Collected& Store()
    {
        static Collected collected;
        return collected;
    }

    static void Collect(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        std::lock_guard<std::mutex> lock(Store().mutex);
        Store().messages.append(message);
    }

    QtMessageHandler m_Previous = nullptr;
};
