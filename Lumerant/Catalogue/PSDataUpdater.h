#pragma once

#include "DownloadServerSettings.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>

class QJsonObject;
class QNetworkAccessManager;
class QNetworkReply;

// Fetches the popularity order of the scenes and the display order of the
// tags from the download server ("/hostedcontent/popularity.json") at most
// once a day, keeps them in "Product Selection" ("PSWallpapersOrder",
// "PSTagsOrder", "PSDataUpdateDate") and retries 30 minutes after a failure.
// Without a configured server it requests nothing. Owns its network manager
// and its one timer, so nothing of it outlives it. GUI thread.
class PSDataUpdater : public QObject
{
    Q_OBJECT

public:
    // The local date and time now (tests put in their own).
    using Clock = std::function<QDateTime()>;

    // Starts at once: requests now, or when a day has passed since the last success.
    explicit PSDataUpdater(QObject* parent = nullptr, Clock clock = Clock());
    ~PSDataUpdater() override;

    // Requests now when no success is stored or a day has passed since it,
    // else waits for the rest of the day.
    void Start();
    // The wait before the next request or retry; inactive while a request runs.
    const QTimer& GetTimer() const { return m_timer; }

private:
    void SendRequest();
    void OnReplyFinished(QNetworkReply* reply);
    // Stores a valid reply and schedules the next day; anything else retries in 30 minutes.
    void OnData(const QJsonObject& data);

    DownloadServerSettings m_server;
    Clock m_clock;
    QNetworkAccessManager* m_network = nullptr;
    QTimer m_timer;
};
