#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QVariantHash>

class QDataStream;
class ZtAnalyticsWorker;

// The analytics client: turns an event (a name and parameters) into a
// message for the worker's queue, with the installation's client id, the
// run's session id, the engagement time and the user properties. One per
// process, created on first use. GUI thread only.
class ZtAnalytics : public QObject
{
    Q_OBJECT

public:
    static ZtAnalytics* Instance();
    // Deletes the client, so that the next Instance() starts afresh: for a
    // process that starts over (tests). The program never calls it.
    static void ReleaseInstance();

    ZtAnalyticsWorker* GetWorker() const { return m_Worker; }
    const QVariantHash& GetUserProperties() const { return m_UserProperties; }

    // A non-empty label becomes the parameter "label"; "supportSession" is sent as "page_view".
    void SendEvent(const QString& name, const QString& label);
    // "page_view" and "ScreenView", both with the screen as "page_location" and "page_title".
    void SendScreenView(const QString& screen);
    void QueueEvent(const QString& name, const QVariantHash& parameters);

public slots:
    void SendAppFreshInstallEvent(qint64 engagementTimeMsec);
    void SendAppStartEvent(qint64 engagementTimeMsec);
    // Queues "ApplicationEnd" and, when posting is on, posts at once and
    // waits for the answer, at most 3 s.
    void SendAppCloseEvent(qint64 engagementTimeMsec);

private:
    ZtAnalytics();
    ~ZtAnalytics() override;
    void CollectUserProperties();

    ZtAnalyticsWorker* m_Worker = nullptr;
    QVariantHash m_UserProperties;
    QElapsedTimer m_EngagementClock;
};

// The worker's queue in its stream form (a QStringList).
QDataStream& operator<<(QDataStream& stream, const ZtAnalytics& analytics);
QDataStream& operator>>(QDataStream& stream, ZtAnalytics& analytics);
