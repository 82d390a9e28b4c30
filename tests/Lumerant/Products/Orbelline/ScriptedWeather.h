#pragma once

#include "Orbelline/Weather/Weather.h"
#include "Orbelline/Weather/WeatherWorker.h"

#include <atomic>
#include <deque>
#include <future>
#include <stdexcept>
#include <string>

// A weather layer whose feed the test writes.
namespace WeatherTesting
{
// The time-stamp line a feed starts with.
inline const std::string kStamp = "2024-05-17 08.30.00\n";

// What one request of the scripted transport answers.
struct Answer
{
    std::string body;
    int status = Orbelline3D::WeatherReply::kReceived;
    bool throws = false;
    // When set, the worker waits for it before answering.
    std::shared_future<void> gate;
};

inline Answer Body(const std::string& body)
{
    Answer answer;
    answer.body = body;
    return answer;
}

inline Answer Feed(const std::string& lines)
{
    return Body(kStamp + lines);
}

inline Answer Failure()
{
    Answer answer;
    answer.status = Orbelline3D::WeatherReply::kFailed;
    return answer;
}

// A transport that answers each request with the next scripted answer (a
// failure when none is left) on a worker of its own.
class ScriptedWeather : public Orbelline3D::CWeather
{
public:
    using CWeather::CWeather;
    ~ScriptedWeather() override { m_Worker.Join(); }

    // Waits until the running request has answered.
    void Finish() { m_Worker.Join(); }

    std::deque<Answer> answers;
    bool hasServer = true;
    int requests = 0;
    int received = 0;
    int reportedFailures = 0;

protected:
    void OnReplyReceived() override { ++received; }
    void ReportFailure() override { ++reportedFailures; }
    bool HasServer() const override { return hasServer; }
    void StartRequest() override
    {
        ++requests;
        Answer answer = answers.empty() ? Failure() : answers.front();
        if (!answers.empty())
            answers.pop_front();
        m_Worker.Start(*GetReply(), [answer](Orbelline3D::WeatherReply& reply, const std::atomic<bool>&) {
            if (answer.gate.valid())
                answer.gate.wait();
            if (answer.throws)
                throw std::runtime_error("the fetch failed");
            if (answer.status == Orbelline3D::WeatherReply::kReceived)
                reply.Store(answer.body.data(), answer.body.size());
            else
                reply.Fail();
        });
    }

private:
    Orbelline3D::CWeatherWorker m_Worker;
};
}
