#pragma once

#include "BusConnection.h"
#include "ScopedEnvironment.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// A message bus daemon of the test's own (no service activation), which both
// DBUS_SESSION_BUS_ADDRESS and DBUS_SYSTEM_BUS_ADDRESS point at while it
// lives. Services the test registers on it never meet those of other tests.
class PrivateBus
{
public:
    PrivateBus()
    {
        const std::string dir = TestPaths::MakeTempDir("bus");
        const std::string config = dir + "/bus.conf";
        std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                 " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                 "<busconfig><type>session</type><listen>unix:dir="
                              << dir
                              << "</listen><auth>EXTERNAL</auth>"
                                 "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                 "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
        int out[2];
        if (pipe(out) != 0)
            return;
        const std::string configArgument = "--config-file=" + config;
        m_Pid = fork();
        if (m_Pid == 0)
        {
            dup2(out[1], STDOUT_FILENO);
            // Its complaints about resource limits are no concern of the test.
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            close(out[0]);
            close(out[1]);
            execlp("dbus-daemon", "dbus-daemon", configArgument.c_str(), "--nofork", "--print-address=1",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n')
            m_Address += c;
        close(out[0]);
        m_Variables.Set("DBUS_SESSION_BUS_ADDRESS", m_Address);
        m_Variables.Set("DBUS_SYSTEM_BUS_ADDRESS", m_Address);
    }

    ~PrivateBus()
    {
        if (m_Pid > 0)
        {
            kill(m_Pid, SIGTERM);
            waitpid(m_Pid, nullptr, 0);
        }
    }

    bool Started() const { return !m_Address.empty(); }
    const std::string& Address() const { return m_Address; }

private:
    pid_t m_Pid = -1;
    std::string m_Address;
    ScopedEnvironment m_Variables;
};

// A service that owns a well-known name on the current session bus and answers
// method calls on a thread of its own. The handler returns the reply (or an
// error message); null answers with org.freedesktop.DBus.Error.UnknownMethod.
class FakeBusService
{
public:
    using Handler = std::function<DBusMessage*(DBusMessage* call)>;

    FakeBusService(const std::string& name, Handler handler) : m_Handler(std::move(handler))
    {
        std::string reason;
        m_Bus = BusConnection::Open(BusConnection::Bus::Session, &reason);
        if (!m_Bus)
        {
            ADD_FAILURE() << reason;
            return;
        }
        DBusError error;
        dbus_error_init(&error);
        const int result =
            dbus_bus_request_name(m_Bus->Get(), name.c_str(), DBUS_NAME_FLAG_DO_NOT_QUEUE, &error);
        EXPECT_EQ(DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER, result) << (error.message ? error.message : "");
        dbus_error_free(&error);
        m_Thread = std::thread([this]() { Serve(); });
    }

    ~FakeBusService()
    {
        m_Stop = true;
        if (m_Thread.joinable())
            m_Thread.join();
    }

    // Sends a signal from the service's connection.
    void Emit(DBusMessage* signal)
    {
        std::lock_guard<std::mutex> lock(m_SendMutex);
        dbus_connection_send(m_Bus->Get(), signal, nullptr);
        dbus_connection_flush(m_Bus->Get());
        dbus_message_unref(signal);
    }

private:
    void Serve()
    {
        while (!m_Stop && dbus_connection_read_write(m_Bus->Get(), 20))
        {
            while (DBusMessage* message = dbus_connection_pop_message(m_Bus->Get()))
            {
                if (dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_METHOD_CALL)
                {
                    DBusMessage* reply = m_Handler(message);
                    if (!reply)
                        reply = dbus_message_new_error(message, DBUS_ERROR_UNKNOWN_METHOD, "not served here");
                    Emit(reply);
                }
                dbus_message_unref(message);
            }
        }
    }

    Handler m_Handler;
    std::unique_ptr<BusConnection> m_Bus;
    std::mutex m_SendMutex;
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

// True when the call is interface.member.
inline bool IsCall(DBusMessage* call, const char* interface, const char* member)
{
    return dbus_message_is_method_call(call, interface, member);
}

// Waits until the condition holds or the time is up.
inline bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}
