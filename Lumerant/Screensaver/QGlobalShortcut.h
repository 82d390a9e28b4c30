#pragma once

#include <QAbstractNativeEventFilter>
#include <QKeySequence>
#include <QObject>

#include <cstdint>
#include <memory>

// One system-wide hot key: a key sequence (up to four combinations) that
// works whichever program has the focus, grabbed through the desktop layer;
// a press is seen by the application's native event filter and reported by
// activated. It knows nothing of settings or of the screen saver. GUI thread.
class QGlobalShortcut : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit QGlobalShortcut(QObject* parent);
    ~QGlobalShortcut() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void activated();

public slots:
    // Replaces the hot keys by those of the sequence; always true.
    bool setShortcut(QKeySequence keySequence);
    // Releases the hot keys of the sequence (which stays stored); always true.
    bool unsetShortcut();
    // While false the hot keys stay grabbed, but presses pass unreported.
    void setEnabled(bool enable);

private:
    // The Windows virtual-key code of the sequence's key.
    uint32_t ToNativeKey(const QKeySequence& keySequence) const;
    // The modifier flags (Alt 1, Control 2, Shift 4, Meta 8) of the sequence.
    uint32_t ToNativeModifiers(const QKeySequence& keySequence) const;

    struct Private;
    std::unique_ptr<Private> d;
};
