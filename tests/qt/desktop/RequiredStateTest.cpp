// A required field as assistive tools see it on the accessibility bus: asked from
// outside the program, as a screen reader asks, its states hold REQUIRED beside the
// toolkit's own; a field that is not required has no such state.
#include <QAccessible>
#include <QDBusConnection>
#include <QProcess>
#include <QRegularExpression>

#include "qt/RequiredState.h"
#include "qt/desktop/DesktopTest.h"

namespace qv::test {
namespace {

constexpr int kRequired = 33, kFocusable = 11, kEditable = 7;

// gdbus run to its end while this program goes on answering the bus.
QString Gdbus(const QStringList& arguments) {
  QProcess gdbus;
  gdbus.start(QStringLiteral("gdbus"), arguments);
  QElapsedTimer t;
  t.start();
  while (gdbus.state() != QProcess::NotRunning && t.elapsed() < 15000) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    gdbus.waitForFinished(5);
  }
  return QString::fromUtf8(gdbus.readAllStandardOutput());
}

class RequiredState : public OnDesktop {
 protected:
  void SetUp() override {
    OnDesktop::SetUp();
    ASSERT_TRUE(gAccessibilityFailure.empty()) << gAccessibilityFailure;
  }

  QString accessibilityBus() {
    const QString reply = Gdbus({"call", "--session", "--dest", "org.a11y.Bus", "--object-path",
                                 "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress"});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("'([^']+)'")).match(reply);
    return m.hasMatch() ? m.captured(1) : QString();
  }

  // The two words of AT-SPI states of a control, as another process reads them.
  std::vector<uint64_t> States(const QString& bus, std::string_view control) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(W(control));
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(iface));
    const QString reply =
        Gdbus({"call", "--address", bus, "--dest", QDBusConnection(QStringLiteral("a11y")).baseService(),
               "--object-path", path, "--method", "org.a11y.atspi.Accessible.GetState"});
    // "([uint32 1124073728, 2],)"
    std::vector<uint64_t> words;
    const QRegularExpressionMatch list =
        QRegularExpression(QStringLiteral("\\[uint32 ([0-9, ]+)\\]")).match(reply);
    if (list.hasMatch())
      for (const QString& word : list.captured(1).split(QLatin1Char(',')))
        words.push_back(word.trimmed().toULongLong());
    return words;
  }

  static bool Has(const std::vector<uint64_t>& words, int state) {
    return words.size() == 2 && (words[state / 32] >> (state % 32) & 1u);
  }
};

TEST_F(RequiredState, ARequiredFieldTellsAssistiveToolsItIsRequired) {
  StartBundledForm();
  qt::AnnounceRequiredFields(qApp);
  Click("NextButton");
  ASSERT_TRUE(model()[MainControl::Edit1].required);
  ASSERT_FALSE(model()[MainControl::Edit2].required);
  const QString bus = accessibilityBus();
  ASSERT_FALSE(bus.isEmpty()) << "the accessibility bus gives no address";

  // The program takes its place in front of the toolkit's bridge once that is on the bus.
  std::vector<uint64_t> name;
  QElapsedTimer t;
  t.start();
  while (!Has(name = States(bus, "Edit1"), kRequired) && t.elapsed() < 20000) Settle(200);
  EXPECT_TRUE(Has(name, kRequired)) << "states of the Name field: " << name.size() << " words";
  // The toolkit's own states stay as they were.
  EXPECT_TRUE(Has(name, kFocusable));
  EXPECT_TRUE(Has(name, kEditable));

  const std::vector<uint64_t> phone = States(bus, "Edit2");
  EXPECT_FALSE(Has(phone, kRequired));
  EXPECT_TRUE(Has(phone, kFocusable));
}

}  // namespace
}  // namespace qv::test
