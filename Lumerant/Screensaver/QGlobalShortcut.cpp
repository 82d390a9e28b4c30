#include "QGlobalShortcut.h"

#include <GlobalHotKeys.h>

#include <QGuiApplication>
#include <QHash>
#include <QStringList>

#include <vector>

namespace
{
struct KeyName
{
    const char* name;
    uint32_t virtualKey;
};

// The key names of Qt's portable key text that are not one character, and
// the Windows virtual-key codes they stand for.
const KeyName kKeyNames[] = {
    {"Esc", 0x1B},         {"Tab", 0x09},           {"BackTab", 0x09},     {"Backspace", 0x08},
    {"Return", 0x0D},      {"Enter", 0x0D},         {"Ins", 0x2D},         {"Del", 0x2E},
    {"Pause", 0x13},       {"Print", 0x2A},         {"SysReq", 0x2C},      {"Clear", 0x0C},
    {"Home", 0x24},        {"End", 0x23},           {"Left", 0x25},        {"Up", 0x26},
    {"Right", 0x27},       {"Down", 0x28},          {"PgUp", 0x21},        {"PgDown", 0x22},
    {"F1", 0x70},          {"F2", 0x71},            {"F3", 0x72},          {"F4", 0x73},
    {"F5", 0x74},          {"F6", 0x75},            {"F7", 0x76},          {"F8", 0x77},
    {"F9", 0x78},          {"F10", 0x79},           {"F11", 0x7A},         {"F12", 0x7B},
    {"F13", 0x7C},         {"F14", 0x7D},           {"F15", 0x7E},         {"F16", 0x7F},
    {"F17", 0x80},         {"F18", 0x81},           {"F19", 0x82},         {"F20", 0x83},
    {"F21", 0x84},         {"F22", 0x85},           {"F23", 0x86},         {"F24", 0x87},
    {"Space", 0x20},       {"*", 0x6A},             {",", 0x6C},           {"-", 0x6D},
    {"/", 0x6F},           {"Media Next", 0xB0},    {"Media Previous", 0xB1}, {"Media Play", 0xB3},
    {"Media Stop", 0xB2},  {"Volume Down", 0xAE},   {"Volume Up", 0xAF},   {"Volume Mute", 0xAD},
};

// The numeric pad's add key: a key text that ends in "+" (as in "Ctrl++").
const uint32_t kNumpadAdd = 0x6B;

// The parts of a key combination's portable text; the key comes last.
QStringList Parts(const QKeySequence& keySequence)
{
    return keySequence.toString(QKeySequence::PortableText).split(QLatin1Char('+'), Qt::KeepEmptyParts);
}

// The XCB connection of the application's X11 platform; null elsewhere.
xcb_connection_t* ApplicationConnection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}
}

struct QGlobalShortcut::Private
{
    struct Registration
    {
        uint32_t id;
        HotKey key;
    };

    QKeySequence keySequence;
    std::vector<Registration> registered;
    QHash<QString, uint32_t> keyNames;
    bool enabled = true;
    GlobalHotKeys hotKeys{ApplicationConnection()};
};

QGlobalShortcut::QGlobalShortcut(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    for (const KeyName& row : kKeyNames)
        d->keyNames.insert(QString::fromLatin1(row.name), row.virtualKey);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

QGlobalShortcut::~QGlobalShortcut()
{
    unsetShortcut();
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

uint32_t QGlobalShortcut::ToNativeModifiers(const QKeySequence& keySequence) const
{
    uint32_t modifiers = 0;
    for (const QString& part : Parts(keySequence))
    {
        if (part == QLatin1String("Ctrl"))
            modifiers |= HotKey::kControl;
        else if (part == QLatin1String("Alt"))
            modifiers |= HotKey::kAlt;
        else if (part == QLatin1String("Shift"))
            modifiers |= HotKey::kShift;
        else if (part == QLatin1String("Meta"))
            modifiers |= HotKey::kMeta;
    }
    return modifiers;
}

uint32_t QGlobalShortcut::ToNativeKey(const QKeySequence& keySequence) const
{
    const QString name = Parts(keySequence).last();
    if (name.isEmpty())
        return kNumpadAdd;
    const auto found = d->keyNames.constFind(name);
    if (found != d->keyNames.constEnd())
        return found.value();
    if (name.size() == 1)
        return name.at(0).unicode();
    return 0;
}

bool QGlobalShortcut::setShortcut(QKeySequence keySequence)
{
    unsetShortcut();
    d->keySequence = keySequence;
    if (keySequence.isEmpty())
        return true;
    const QStringList combinations =
        keySequence.toString(QKeySequence::PortableText).split(QStringLiteral(", "), Qt::KeepEmptyParts);
    for (const QString& combination : combinations)
    {
        const QKeySequence single(combination, QKeySequence::NativeText);
        const HotKey key{ToNativeKey(single), ToNativeModifiers(single)};
        // A combination the desktop refuses stays listed and never fires.
        d->registered.push_back({key.virtualKey ^ key.modifiers, key});
        d->hotKeys.Grab(key);
    }
    return true;
}

bool QGlobalShortcut::unsetShortcut()
{
    if (d->keySequence.isEmpty())
        return true;
    for (const Private::Registration& registration : d->registered)
        d->hotKeys.Ungrab(registration.key);
    d->registered.clear();
    return true;
}

void QGlobalShortcut::setEnabled(bool enable)
{
    d->enabled = enable;
}

bool QGlobalShortcut::nativeEventFilter(const QByteArray&, void* message, qintptr*)
{
    if (d->keySequence.isEmpty() || !d->enabled)
        return false;
    const std::optional<HotKey> pressed = d->hotKeys.PressedHotKey(message);
    if (!pressed)
        return false;
    // Matched by key and modifiers: two combinations whose identifiers
    // coincide (Ctrl+A and Alt+B) are still told apart.
    for (const Private::Registration& registration : d->registered)
    {
        if (registration.key == *pressed)
        {
            emit activated();
            return true;
        }
    }
    return false;
}
