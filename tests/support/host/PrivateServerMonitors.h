#pragma once

#include <DisplayInfo.h>
#include <PrivateXServer.h>

#include <string>
#include <vector>

// Replaces the monitors RandR lists on a private server by these rectangles,
// in this order.
bool SetPrivateServerMonitors(const std::string& displayName, const std::vector<DisplayRect>& rects);

// Whether this process runs a test on a private server (see RunOnPrivateServer).
bool OnPrivateServer();
// Runs the current test again in a child process whose $DISPLAY is a private
// server with these monitors; the child's part answers OnPrivateServer() with
// true. A failure of the child fails the test here, with the child's output.
void RunOnPrivateServer(const std::vector<DisplayRect>& monitors);
