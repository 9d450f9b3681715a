// SPDX-License-Identifier: GPL-3.0-or-later
// Keys handed to the screen reader first, each with its own answer. On AT-SPI a toolkit offers
// every key to the registry, which asks the screen reader whether it takes the key (Orca's
// commands such as "where am I" on the keypad's Enter) before the program may act on it. Qt
// 6.4 waits 100 ms for each answer and keeps the keys waiting in one queue: one answer late
// (Orca busy with a flood of events) sends every waiting key on at once, and the answers still
// to come are then matched to the keys typed after them, in order. Keys are lost that way (a
// late "taken" drops the next key), or reach the program though Orca took them (the keypad's
// Enter pressing "OK"). Here each key waits for its own answer, a second at most, and the keys
// go on in the order they were typed. Pinned by SpokenKeys.AnswersBelongToTheirOwnKeys and
// EndToEnd.OrcaSpeaksTheSession (the keypad's Enter is Orca's "where am I", not "OK").

#include "app/a11y/Accessibility.h"
#include "app/a11y/AnsweredInOrder.h"

#if !VELMARIN_ATSPI_KEYS

namespace velmarin {
bool OfferKeyToScreenReader(QObject*, QEvent*)
{
    return false;
}
} // namespace velmarin

#else

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDateTime>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace velmarin {

namespace {

//! A key as AT-SPI's device event controller takes it (type, id, hardware code, modifiers,
//! time, text, whether it is text).
struct TDeviceEvent
{
    uint type = 0;
    int id = 0, hardwareCode = 0, modifiers = 0, timestamp = 0;
    QString text;
    bool isText = false;
};

QDBusArgument& operator<<(QDBusArgument& argument, const TDeviceEvent& e)
{
    argument.beginStructure();
    argument << e.type << e.id << e.hardwareCode << e.modifiers << e.timestamp << e.text
             << e.isText;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TDeviceEvent& e)
{
    argument.beginStructure();
    argument >> e.type >> e.id >> e.hardwareCode >> e.modifiers >> e.timestamp >> e.text >>
        e.isText;
    argument.endStructure();
    return argument;
}

} // namespace
} // namespace velmarin

Q_DECLARE_METATYPE(velmarin::TDeviceEvent)

namespace velmarin {

namespace {

// AT-SPI's modifier bits.
constexpr int ShiftBit = 1 << 0, ShiftLockBit = 1 << 1, ControlBit = 1 << 2, AltBit = 1 << 3,
              MetaBit = 1 << 4;
constexpr int AnswerWithinMs = 1000;

//! The name AT-SPI's clients know a key by, as Qt's bridge gives it: a named key by its name
//! (on the keypad by the keypad's, where it has one), any other by its text.
QString KeyName(const QKeyEvent& key)
{
    static const struct
    {
        int key;
        const char* name;
        const char* onKeypad;
    } named[] = {
        {Qt::Key_Tab, "Tab", nullptr},
        {Qt::Key_Backtab, "Backtab", nullptr},
        {Qt::Key_Control, "Control_L", nullptr},
        {Qt::Key_Left, "Left", "KP_Left"},
        {Qt::Key_Right, "Right", "KP_Right"},
        {Qt::Key_Up, "Up", "KP_Up"},
        {Qt::Key_Down, "Down", "KP_Down"},
        {Qt::Key_Enter, "Return", nullptr},
        {Qt::Key_Return, "Return", nullptr},
        {Qt::Key_Backspace, "BackSpace", nullptr},
        {Qt::Key_Delete, "Delete", nullptr},
        {Qt::Key_PageUp, "Page_Up", "KP_Page_Up"},
        {Qt::Key_PageDown, "Page_Down", "KP_Page_Down"},
        {Qt::Key_Home, "Home", "KP_Home"},
        {Qt::Key_End, "End", "KP_End"},
        {Qt::Key_Clear, nullptr, "KP_Begin"},
        {Qt::Key_Escape, "Escape", nullptr},
        {Qt::Key_Space, "space", nullptr},
        {Qt::Key_CapsLock, "Caps_Lock", nullptr},
        {Qt::Key_NumLock, "Num_Lock", nullptr},
        {Qt::Key_Insert, "Insert", nullptr},
    };
    const bool keypad = key.modifiers() & Qt::KeypadModifier;
    for (const auto& k : named) {
        if (k.key != key.key())
            continue;
        const char* name = keypad && k.onKeypad ? k.onKeypad : k.name;
        return name ? QLatin1String(name) : key.text();
    }
    return key.text();
}

TDeviceEvent DeviceEvent(const QKeyEvent& key)
{
    TDeviceEvent e;
    e.type = key.type() == QEvent::KeyPress ? 0 : 1;
    e.id = int(key.nativeVirtualKey());
    e.hardwareCode = int(key.nativeScanCode());
    e.timestamp = int(QDateTime::currentMSecsSinceEpoch());
    e.text = KeyName(key);
    e.isText = !e.text.isEmpty();
    const Qt::KeyboardModifiers m = key.modifiers();
    if ((m & Qt::ShiftModifier) && key.key() != Qt::Key_Shift)
        e.modifiers |= ShiftBit;
    if (key.nativeModifiers() & 0x2) // X11's lock mask
        e.modifiers |= ShiftLockBit;
    if ((m & Qt::ControlModifier) && key.key() != Qt::Key_Control)
        e.modifiers |= ControlBit;
    if ((m & Qt::AltModifier) && key.key() != Qt::Key_Alt)
        e.modifiers |= AltBit;
    if ((m & Qt::MetaModifier) && key.key() != Qt::Key_Meta)
        e.modifiers |= MetaBit;
    return e;
}

//! The keys offered to the screen reader and not yet passed on, in the order they came.
class TKeysToScreenReader : public QObject
{
public:
    static TKeysToScreenReader& Instance()
    {
        static auto* keys = new TKeysToScreenReader(qApp);
        return *keys;
    }

    bool Take(QObject* receiver, QKeyEvent* key)
    {
        const std::optional<QDBusConnection> bus = Bus();
        if (!bus)
            return false;
        QDBusMessage m = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"),
            QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
            QStringLiteral("org.a11y.atspi.DeviceEventController"),
            QStringLiteral("NotifyListenersSync"));
        m.setArguments({QVariant::fromValue(DeviceEvent(*key))});
        auto* watcher = new QDBusPendingCallWatcher(bus->asyncCall(m, AnswerWithinMs), this);
        const std::uint64_t id = waiting_.Add(
            {receiver, std::make_unique<QKeyEvent>(key->type(), key->key(), key->modifiers(),
                                                   key->nativeScanCode(), key->nativeVirtualKey(),
                                                   key->nativeModifiers(), key->text(),
                                                   key->isAutoRepeat(), key->count())});
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, id](auto* call) {
            const QDBusPendingReply<bool> reply = *call;
            call->deleteLater();
            // No answer in time, or none at all: the key is the program's.
            for (TKey& key : waiting_.Answer(id, !reply.isError() && reply.value()))
                if (key.receiver)
                    QCoreApplication::postEvent(key.receiver, key.event.release());
        });
        return true;
    }

    //! Waits until every key offered has its answer and has gone on: a shortcut acts only
    //! after the keys typed before it (Qt matches shortcuts before it delivers a key at all).
    void CatchUp()
    {
        while (!waiting_.Empty())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                            QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::KeyPress);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::KeyRelease);
    }
    bool Waiting() const { return !waiting_.Empty(); }

private:
    explicit TKeysToScreenReader(QObject* owner) : QObject(owner)
    {
        qDBusRegisterMetaType<TDeviceEvent>();
    }

    //! The accessibility bus, once it is known: looked up without waiting (the window's thread
    //! never waits on the session bus), Qt's own way serving the keys until then.
    std::optional<QDBusConnection> Bus()
    {
        if (std::exchange(looked_, true))
            return bus_;
        if (const QString address = qEnvironmentVariable("AT_SPI_BUS_ADDRESS");
            !address.isEmpty()) {
            Connect(address);
            return bus_;
        }
        auto* lookup = new QDBusPendingCallWatcher(
            QDBusConnection::sessionBus().asyncCall(
                QDBusMessage::createMethodCall(
                    QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                    QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
                AnswerWithinMs),
            this);
        connect(lookup, &QDBusPendingCallWatcher::finished, this, [this](auto* call) {
            const QDBusPendingReply<QString> reply = *call;
            call->deleteLater();
            if (!reply.isError())
                Connect(reply.value());
        });
        return bus_;
    }

    void Connect(const QString& address)
    {
        QDBusConnection bus =
            QDBusConnection::connectToBus(address, QStringLiteral("velmarin-keys"));
        if (bus.isConnected())
            bus_ = bus;
    }

    struct TKey
    {
        QPointer<QObject> receiver;
        std::unique_ptr<QKeyEvent> event;
    };
    TAnsweredInOrder<TKey> waiting_;
    bool looked_ = false;
    std::optional<QDBusConnection> bus_;
};

} // namespace

bool OfferKeyToScreenReader(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        if (TKeysToScreenReader::Instance().Waiting())
            TKeysToScreenReader::Instance().CatchUp();
        return false;
    }
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
        !event->spontaneous() || !QAccessible::isActive())
        return false;
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && platform != QLatin1String("wayland"))
        return false;
    return TKeysToScreenReader::Instance().Take(receiver, static_cast<QKeyEvent*>(event));
}

} // namespace velmarin

#endif
