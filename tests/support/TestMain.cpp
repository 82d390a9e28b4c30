#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdio>

namespace
{
// The request Mesa sends to learn whether a GL drawable it still tracks
// exists (GLXGetDrawableAttributes).
const unsigned char kGetDrawableAttributes = 29;
const unsigned char kFirstExtensionRequest = 128;

XErrorHandler g_DefaultHandler = nullptr;

// Mesa may ask about a GL window's drawable after the window has gone; the
// server answers with an error that changes nothing, but Xlib's default
// handler ends the process on it. The program's own X connections ignore
// errors (Qt's handler); the tests' processes pass over this one error only,
// with a line on stderr, and leave every other error to Xlib.
int PassOverStaleDrawableQueries(Display* display, XErrorEvent* error)
{
    if (error->request_code >= kFirstExtensionRequest && error->minor_code == kGetDrawableAttributes)
    {
        std::fprintf(stderr, "X error %d on a drawable query of a gone GL window, passed over\n",
                     static_cast<int>(error->error_code));
        return 0;
    }
    return g_DefaultHandler(display, error);
}
}

int main(int argc, char** argv)
{
    g_DefaultHandler = XSetErrorHandler(PassOverStaleDrawableQueries);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
