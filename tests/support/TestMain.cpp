#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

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

// Set for the processes a test process starts.
const char* const kStartedByATest = "LUMERANT_STARTED_BY_A_TEST";
std::string g_RuntimeFolder;

// The program's single-instance marker, command channel and crash-dump socket
// live in the user's runtime folder: each test process gets a private one
// (its children inherit it), so that a Lumerant running on the same machine
// neither answers the tests nor sees them. A test process started by another
// one keeps its parent's folder. Tests that need another folder set their own.
void UsePrivateRuntimeFolder()
{
    if (std::getenv(kStartedByATest))
        return;
    ::setenv(kStartedByATest, "1", 1);
    std::string pattern = (std::filesystem::temp_directory_path() / "lumerant-test-runtime-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return;
    g_RuntimeFolder = pattern;
    ::setenv("XDG_RUNTIME_DIR", g_RuntimeFolder.c_str(), 1);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(g_RuntimeFolder, ignored);
    });
}
}

int main(int argc, char** argv)
{
    g_DefaultHandler = XSetErrorHandler(PassOverStaleDrawableQueries);
    UsePrivateRuntimeFolder();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
