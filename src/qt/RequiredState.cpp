#include "qt/RequiredState.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace qv::qt {
namespace {

const QString kAccessiblePath = QStringLiteral("/org/a11y/atspi/accessible");
const QString kAccessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
// The connection Qt's bridge opens to the accessibility bus.
const QString kBusConnection = QStringLiteral("a11y");
// AT-SPI numbers its states 0..63 over two 32-bit words; REQUIRED is 33.
constexpr int kRequiredState = 33;

bool IsRequiredWidget(const QString& path) {
  const QString prefix = kAccessiblePath + QLatin1Char('/');
  if (!path.startsWith(prefix)) return false;
  bool ok = false;
  const QAccessible::Id id = path.mid(prefix.size()).toUInt(&ok);
  if (!ok) return false;
  QAccessibleInterface* iface = QAccessible::accessibleInterface(id);
  QObject* object = iface ? iface->object() : nullptr;
  return object && object->property("qvRequired").toBool();
}

QList<uint> StateWords(const QVariant& value) {
  QList<uint> words;
  if (value.canConvert<QDBusArgument>()) {
    value.value<QDBusArgument>() >> words;
  } else {
    words = value.value<QList<uint>>();
  }
  return words;
}

class RequiredStateObject : public QDBusVirtualObject {
 public:
  RequiredStateObject(QDBusVirtualObject* bridge, QObject* parent)
      : QDBusVirtualObject(parent), bridge_(bridge) {}

  QString introspect(const QString& path) const override {
    return bridge_ ? bridge_->introspect(path) : QString();
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (!bridge_) return false;
    if (asking_ || message.type() != QDBusMessage::MethodCallMessage ||
        message.interface() != kAccessibleInterface || message.member() != QLatin1String("GetState") ||
        !IsRequiredWidget(message.path()))
      return bridge_->handleMessage(message, connection);

    // The bridge's own answer, asked over the same connection: a call to this
    // process is delivered at once, back through this object to the bridge.
    asking_ = true;
    QDBusMessage ask = QDBusMessage::createMethodCall(connection.baseService(), message.path(),
                                                      kAccessibleInterface, QStringLiteral("GetState"));
    const QDBusMessage answer = QDBusConnection(connection).call(ask, QDBus::Block, 2000);
    asking_ = false;
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
      return bridge_->handleMessage(message, connection);
    QList<uint> words = StateWords(answer.arguments().first());
    while (words.size() < 2) words.append(0);
    words[kRequiredState / 32] |= 1u << (kRequiredState % 32);
    return connection.send(message.createReply(QVariant::fromValue(words)));
  }

 private:
  QPointer<QDBusVirtualObject> bridge_;
  bool asking_ = false;
};

}  // namespace

void AnnounceRequiredFields(QObject* owner) {
  // Windows drawn off screen or by the minimal platform have no accessibility bridge,
  // and looking for one would start a D-Bus connection thread for nothing.
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return;
  // The bridge connects to the accessibility bus some time after start, and only
  // when assistive tools are about: look for its object until it is there.
  auto* timer = new QTimer(owner);
  timer->setInterval(250);
  QObject::connect(timer, &QTimer::timeout, owner, [owner, timer] {
    QDBusConnection bus(kBusConnection);
    if (!bus.isConnected()) return;
    QObject* registered = bus.objectRegisteredAt(kAccessiblePath);
    if (dynamic_cast<RequiredStateObject*>(registered)) {
      timer->setInterval(2000);  // in place; still watch for the bridge starting anew
      return;
    }
    if (!registered) return;
    auto* bridge = dynamic_cast<QDBusVirtualObject*>(registered);
    if (!bridge) return;
    auto* front = new RequiredStateObject(bridge, owner);
    bus.unregisterObject(kAccessiblePath, QDBusConnection::UnregisterTree);
    if (!bus.registerVirtualObject(kAccessiblePath, front, QDBusConnection::SubPath)) {
      // Leave the bridge answering as before.
      bus.registerVirtualObject(kAccessiblePath, bridge, QDBusConnection::SubPath);
      delete front;
      timer->stop();
    }
  });
  timer->start();
}

}  // namespace qv::qt
