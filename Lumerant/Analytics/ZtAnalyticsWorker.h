#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

// The analytics client's queue and poster. Messages wait oldest first and go
// one at a time, as one HTTPS POST each to the collect endpoint of the
// service named by "AnalyticsHost" (no host: nothing is queued or posted),
// driven by a timer: a message leaves the queue only after the service
// accepted it, a failed post is tried again one interval later, and a
// message older than four hours is dropped unsent. GUI thread only.
class ZtAnalyticsWorker : public QObject
{
    Q_OBJECT

public:
    struct Message
    {
        QJsonObject json;
        QDateTime created;
    };

    explicit ZtAnalyticsWorker(QObject* parent);
    ~ZtAnalyticsWorker() override;

    void SetMeasurementId(const QString& id) { m_MeasurementId = id; }
    // Restarts a running timer with the new interval.
    void SetPostInterval(int milliseconds);
    // Starts (true) or stops (false) the post timer; an equal value changes nothing.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_Enabled; }
    // Writes "[Analytics]" and the text to the log when the level reaches the threshold.
    void Log(int level, const QString& text) const;

    const QString& GetClientId() const { return m_ClientId; }
    const QString& GetSessionId() const { return m_SessionId; }
    const QString& GetLanguage() const { return m_Language; }
    const QString& GetPrimaryScreen() const { return m_PrimaryScreen; }
    const QString& GetSecondScreen() const { return m_SecondScreen; }
    const QTimer& GetTimer() const { return m_Timer; }

    // Appends the message; while the service is off (no "AnalyticsHost") it
    // could never be posted, and nothing is kept.
    void Enqueue(Message message);
    const QList<Message>& GetQueue() const { return m_Queue; }

    // Two strings per message, oldest first: its JSON text and its creation time.
    QStringList QueueToStringList() const;
    void QueueFromStringList(const QStringList& list);

public slots:
    // Posts the oldest message; null when nothing was posted.
    QNetworkReply* PostMessage();
    void PostMessageFinished();

private:
    QString BuildQuery(const QJsonObject& message);

    QNetworkAccessManager* m_NetworkManager = nullptr;
    QList<Message> m_Queue;
    QTimer m_Timer;
    QNetworkRequest m_Request;
    int m_LogThreshold = 2;
    QString m_MeasurementId;
    QString m_ClientId;
    QString m_SessionId;
    QString m_AppName;
    QString m_AppVersion;
    int m_BuildNumber = 539;
    QString m_Language;
    QString m_PrimaryScreen;
    QString m_SecondScreen;
    int m_SessionCount = 0;
    int m_HitCounter = 0;
    bool m_FirstVisit = false;
    QString m_CurrentPage;
    bool m_Enabled = false;
};
