// A family whose scene fetches content (as the globe's weather feed does)
// tests its waits with replies the loopback server holds back: a scene pack
// written for the test arrives only when released and then joins the scene.
#include "FixtureAlphaScene.h"

#include <CSceneLoader.h>
#include <LoopbackHttpServer.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>
#include <TestPaths.h>

#include <OgreSceneManager.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace
{
// GETs the target and answers everything the server sent until it closed
// (empty when nothing came within the time).
std::string Get(int port, const std::string& target, std::chrono::milliseconds patience)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string received;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
    {
        const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        const auto end = std::chrono::steady_clock::now() + patience;
        char buffer[4096];
        while (std::chrono::steady_clock::now() < end)
        {
            pollfd readable{fd, POLLIN, 0};
            if (poll(&readable, 1, 20) <= 0)
                continue;
            const ssize_t read = recv(fd, buffer, sizeof(buffer), 0);
            if (read <= 0)
                break;
            received.append(buffer, static_cast<size_t>(read));
        }
    }
    close(fd);
    return received;
}

std::string Body(const std::string& reply)
{
    const size_t end = reply.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : reply.substr(end + 4);
}

std::string BuoyPack()
{
    SceneFileBuilder builder;
    QuadMesh buoy;
    buoy.AddBox({0, 0, 0}, {60, 60, 90});
    buoy.AddTo(builder, "Buoy", "FixtureAlpha/Tower", SceneFileBuilder::Translation(900, 5000, -500));
    return builder.Serialize();
}

bool WaitForRequests(const LoopbackHttpServer& server, size_t count)
{
    return WaitFor([&]() { return server.Requests().size() >= count; }, 10s);
}
}

TEST(HeldReplyTest, AHeldPackArrivesWhenReleasedAndJoinsTheScene)
{
    LoopbackHttpServer server(LoopbackHttpServer::Files({{"/Buoy.SSS", {200, {}, BuoyPack()}}}));
    server.HoldReplies();
    std::future<std::string> reply = std::async(std::launch::async, [&server] { return Get(server.Port(), "/Buoy.SSS", 20s); });
    ASSERT_TRUE(WaitForRequests(server, 1));
    EXPECT_EQ(std::future_status::timeout, reply.wait_for(300ms)) << "the reply waits";
    server.ReleaseReplies();
    const std::string pack = Body(reply.get());
    ASSERT_EQ(BuoyPack(), pack);

    const std::string folder = TestPaths::MakeTempDir("fixture-download");
    std::ofstream(folder + "/Buoy.SSS", std::ios::binary) << pack;
    SceneHarnessOptions options;
    options.folders.push_back(folder);
    const std::unique_ptr<SceneHarness> harness = LoadFixtureAlpha(options);
    ASSERT_TRUE(harness);
    CSceneLoader().Load("Buoy.SSS", harness->App()->sceneManager);
    harness->Frame();
    EXPECT_TRUE(harness->App()->sceneManager->hasEntity("Buoy"));
    EXPECT_TRUE(harness->App()->sceneManager->hasEntity("Beacon"));
}

TEST(HeldReplyTest, TheServerEndsWhileAReplyIsHeld)
{
    std::future<std::string> reply;
    {
        LoopbackHttpServer server(LoopbackHttpServer::Files({{"/Buoy.SSS", {200, {}, "pack"}}}));
        server.HoldReplies();
        reply = std::async(std::launch::async, [port = server.Port()] { return Get(port, "/Buoy.SSS", 20s); });
        ASSERT_TRUE(WaitForRequests(server, 1));
    }
    EXPECT_EQ(std::future_status::ready, reply.wait_for(10s)) << "the connection closes";
    EXPECT_EQ("", reply.get()) << "unsent";
}
