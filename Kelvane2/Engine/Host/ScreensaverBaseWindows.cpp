// The host's displays: one SDL window per display, its render window, the
// selection of shown displays and the span layout.
#include "ScreensaverBase.h"

#include "BaseApplication.h"
#include "ScopeTracer.h"
#include "SdlLibrary.h"

#include <EngineLog.h>
#include <SettingsProvider.h>
#include <SpanModeCameraControl.h>
#include <util.h>

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

std::wstring Utf8ToWide(const std::string& text)
{
    std::wstring result;
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return result;
        uint32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        result += static_cast<wchar_t>(code);
        i += length;
    }
    return result;
}

unsigned long ScreensaverBase::NativeWindow(size_t index) const
{
    return index < m_Windows.size() ? m_Windows[index].sysWindow : 0;
}

std::vector<DisplayInfo> ScreensaverBase::GetDisplays()
{
    ScopeTracer tracer("GetDisplays");
    std::vector<DisplayInfo> displays;
    const SdlLibrary* sdl = Sdl();
    const int count = sdl ? sdl->GetNumVideoDisplays() : 0;
    if (count <= 0)
    {
        tracer.Log("No displays found.");
        return displays;
    }
    for (int i = 0; i < count; ++i)
    {
        DisplayInfo display;
        SDL_Rect bounds{0, 0, 0, 0};
        sdl->GetDisplayBounds(i, &bounds);
        display.rect = DisplayRect{bounds.x, bounds.y, bounds.w, bounds.h};
        const char* name = sdl->GetDisplayName(i);
        const std::string utf8Name = name ? name : "";
        display.name = Utf8ToWide(utf8Name);
        float diagonal = 96.0f;
        if (sdl->GetDisplayDPI(i, &diagonal, nullptr, nullptr) != 0)
            diagonal = 96.0f;
        display.dpi = diagonal;
        display.systemHandle = static_cast<uint64_t>(i);
        displays.push_back(display);
    }
    LogDisplays(tracer, displays);
    return displays;
}

void ScreensaverBase::LogDisplays(ScopeTracer& tracer, const std::vector<DisplayInfo>& displays)
{
    for (size_t i = 0; i < displays.size(); ++i)
    {
        const DisplayRect& rect = displays[i].rect;
        tracer.Log(FormatString("Display %i: (%i, %i) %ix%i %.0f dpi - %s", static_cast<int>(i), rect.x, rect.y,
                                rect.width, rect.height, displays[i].dpi, WideToUtf8(displays[i].name).c_str()));
    }
}

bool ScreensaverBase::CreateWindows()
{
    ScopeTracer tracer("CreateWindows");
    m_SpanCamera = std::make_unique<CSpanModeCameraControl>();
    WideScreenAspectLimit = 1.7777778f;
    m_Layout.reset(new DisplayLayout());

    m_Displays = GetDisplays();
    if (m_Displays.empty())
    {
        tracer.Log("CreateWindows: no displays found.");
        return false;
    }
    LayOutWindows(false);
    return true;
}

void ScreensaverBase::LayOutWindows(bool position)
{
    m_Windows.resize(m_Displays.size());
    for (size_t i = 0; i < m_Displays.size(); ++i)
    {
        if (!m_Windows[i].sdlWindow)
            CreateWindowForDisplay(i);
        m_Layout->AddDisplay(m_Displays[i].rect, m_Displays[i].dpi, NativeWindow(i));
    }
    m_Layout->ComputeLayout();
    ResetSpanCamera();
    for (size_t i = 0; i < m_Windows.size(); ++i)
    {
        AddRenderWindowForDisplay(i);
        if (position)
            PositionWindowOnScreen(i);
    }
}

void ScreensaverBase::ResetSpanCamera()
{
    CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr();
    if (!span)
        return;
    ScopeTracer tracer("CSpanModeCameraControl::Reset()");
    SpanDisplayRect spanRect;
    std::vector<SpanDisplayRect> records;
    m_Layout->GetSpanRecords(spanRect, records);
    span->Reset(spanRect, records);
}

void ScreensaverBase::CreateWindowForDisplay(size_t index)
{
    ScopeTracer tracer(FormatString("CreateWindowForDisplay %lu", static_cast<unsigned long>(index)));
    const DisplayRect& rect = m_Displays[index].rect;
    // The host started SDL before it makes windows.
    const SdlLibrary* sdl = Sdl();
    SDL_Window* window = sdl->CreateWindow("Display", rect.x, rect.y, rect.width, rect.height,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALLOW_HIGHDPI |
                                              SDL_WINDOW_SKIP_TASKBAR);
    if (!window)
    {
        std::printf("Error: %s\n", sdl->GetError());
        std::exit(-1);
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    unsigned long sysWindow = 0;
    if (sdl->GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    {
        sysWindow = static_cast<unsigned long>(info.info.x11.window);
        // The engine checks the window over a connection of its own: the
        // server must know it before the render window is made.
        XSync(info.info.x11.display, False);
    }

    if (m_Windows.size() < index + 1)
        m_Windows.resize(index + 1);
    m_Windows[index] = DisplayWindowSlot{window, sysWindow, m_Displays[index].systemHandle, false};
}

void ScreensaverBase::AddRenderWindowForDisplay(size_t index)
{
    ScopeTracer tracer(FormatString("AddRenderWindowForDisplay %lu", static_cast<unsigned long>(index)));
    if (index >= m_Layout->entries.size() || !m_Layout->entries[index].placed)
    {
        tracer.Log("Already assigned.");
        return;
    }
    const unsigned long sysWindow = NativeWindow(index);
    if (!sysWindow)
    {
        tracer.Log("No sysWindow.");
        return;
    }
    const auto& windows = m_App->windows;
    if (std::any_of(windows.begin(), windows.end(),
                    [sysWindow](const WindowRecord* record) { return record->nativeWindow == sysWindow; }))
    {
        tracer.Log("Render window for this display already created.");
        return;
    }
    auto* record = new WindowRecord();
    record->width = static_cast<uint32_t>(m_Displays[index].rect.width);
    record->height = static_cast<uint32_t>(m_Displays[index].rect.height);
    // The layout entry's rounded dpi scale; unplaced displays have no record, so
    // the entry is used rather than the span records, whose indices then differ.
    record->contentScale = m_Layout->entries[index].scale;
    record->nativeWindow = sysWindow;
    m_App->addWindow(record);
}

void ScreensaverBase::DestroyWindowForDisplay(size_t index)
{
    ScopeTracer tracer(FormatString("DestroyWindowForDisplay %lu", static_cast<unsigned long>(index)));
    if (index >= m_Windows.size())
        return;
    DisplayWindowSlot& slot = m_Windows[index];
    if (m_App && slot.sysWindow)
        m_App->removeWindow(slot.sysWindow);
    if (slot.sdlWindow)
        Sdl()->DestroyWindow(slot.sdlWindow);
    slot.sdlWindow = nullptr;
    slot.sysWindow = 0;
    slot.displayHandle = 0;
}

bool ScreensaverBase::IsWindowSelected(size_t index) const
{
    const int selection = m_MonitorSelection;
    return selection < 2 || static_cast<int>(index) == selection - 2 || m_ScreensaverMode;
}

void ScreensaverBase::ShowActiveWindows()
{
    ScopeTracer tracer("ShowActiveWindows");
    for (size_t j = 0; j < m_Windows.size(); ++j)
    {
        DisplayWindowSlot& slot = m_Windows[j];
        slot.active = IsWindowSelected(j);
        if (!slot.sdlWindow)
            continue;
        if (slot.active)
            Sdl()->ShowWindow(slot.sdlWindow);
        else
            Sdl()->HideWindow(slot.sdlWindow);
    }
}

void ScreensaverBase::HideWindows()
{
    ScopeTracer tracer("HideWindows");
    for (DisplayWindowSlot& slot : m_Windows)
    {
        if (slot.sdlWindow)
            Sdl()->HideWindow(slot.sdlWindow);
        slot.active = false;
    }
}

void ScreensaverBase::ClearWindows(bool all)
{
    ScopeTracer tracer("ClearWindows");
    tracer.Log(FormatString("active - %i, inactive - %i", all ? 1 : 0, 1));
    const int selection = m_MonitorSelection;
    for (size_t i = 0; i < m_Windows.size(); ++i)
    {
        const bool selected = selection >= 2 && static_cast<int>(i) == selection - 2;
        const bool unselected = selection >= 2 && !selected;
        if (!(all || unselected) || !m_Windows[i].sdlWindow)
            continue;
        // Through the X server rather than an SDL surface: a window that SDL
        // draws into itself can no longer take the engine's render window.
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!Sdl()->GetWindowWMInfo(m_Windows[i].sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11)
            continue;
        Display* display = info.info.x11.display;
        XSetWindowBackground(display, info.info.x11.window, BlackPixel(display, DefaultScreen(display)));
        XClearWindow(display, info.info.x11.window);
        XFlush(display);
    }
}

void ScreensaverBase::ReadMonitorSelection()
{
    // The stored copy: a display change rebuilds the windows on the power
    // manager's thread, which must not call the settings provider.
    if (!m_Settings)
        return;
    const int value = m_MonitorSelectionSetting;
    m_MonitorSelection = value - 2 < static_cast<int>(m_Displays.size()) ? value : 2;
}

bool ScreensaverBase::DisplayListChanged(const std::vector<DisplayInfo>& newList)
{
    ScopeTracer tracer("DisplayListChanged");
    tracer.Log(FormatString("m_Displays - %lu, newList - %lu", static_cast<unsigned long>(m_Displays.size()),
                            static_cast<unsigned long>(newList.size())));
    if (m_Displays.size() != newList.size())
        return true;
    for (size_t i = 0; i < newList.size(); ++i)
    {
        const DisplayInfo& before = m_Displays[i];
        const DisplayInfo& after = newList[i];
        if (before.systemHandle != after.systemHandle)
        {
            tracer.Log(FormatString("%lu - sysDisplays differ", static_cast<unsigned long>(i)));
            return true;
        }
        if (before.rect != after.rect)
        {
            tracer.Log(FormatString("%lu - rects differ ([{%d, %d}, %dx%d] [{%d, %d}, %dx%d])",
                                    static_cast<unsigned long>(i), before.rect.x, before.rect.y, before.rect.width,
                                    before.rect.height, after.rect.x, after.rect.y, after.rect.width,
                                    after.rect.height));
            return true;
        }
    }
    tracer.Log("Display lists are equal.");
    return false;
}

void ScreensaverBase::UpdateWindowsNoDelay()
{
    ScopeTracer tracer("UpdateWindowsNoDelay");
    const std::vector<DisplayInfo> newList = GetDisplays();
    std::lock_guard<std::recursive_mutex> frame(m_FrameMutex);
    const bool holdsEngine = m_ContextGate.IsHeldByCaller();
    if (!holdsEngine)
        m_ContextGate.Enter();
    if (DisplayListChanged(newList))
    {
        m_Displays = newList;
        m_Layout->Clear();
        for (size_t i = 0; i < m_Windows.size(); ++i)
        {
            if (i >= m_Displays.size() || m_Windows[i].displayHandle != m_Displays[i].systemHandle)
                DestroyWindowForDisplay(i);
        }
        LayOutWindows(true);
    }
    ReadMonitorSelection();
    ShowActiveWindows();
    ClearWindows(false);
    if (!holdsEngine)
        m_ContextGate.Leave();
}
