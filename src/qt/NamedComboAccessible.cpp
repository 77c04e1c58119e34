/*
 * Gives marked combo boxes their own accessible interface in place of the one Qt would make. The
 * factory at the end is the way in: it is handed a class name and an object, and wraps only a
 * combo box that carries the marking property. The interface keeps no state of its own, so each
 * answer is read from the live widget when it is asked for.
 */
#include "qt/NamedComboAccessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace qv::qt {
namespace {

// Qt names a combo box on Linux by its current text and leaves the label to a
// relation; the form's lists are announced by their labels instead, as every other
// field is, with the chosen entry as their value.
class NamedComboAccessible : public QAccessibleWidget {
 public:
  explicit NamedComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

  QComboBox* combo() const { return static_cast<QComboBox*>(object()); }

  // The popup's list is child 0 and the line edit, which only an editable box has, is child 1.
  // This count, child() and indexOfChild() must keep to the same numbering.
  int childCount() const override { return combo()->lineEdit() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0 && combo()->view()) return QAccessible::queryAccessibleInterface(combo()->view());
    if (index == 1 && combo()->lineEdit()) return QAccessible::queryAccessibleInterface(combo()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (child->object() == combo()->view()) return 0;
    if (combo()->lineEdit() && child->object() == combo()->lineEdit()) return 1;
    return -1;
  }
  QString text(QAccessible::Text t) const override {
    // With no accessible name set, the request falls through to the base class.
    if (t == QAccessible::Name && !combo()->accessibleName().isEmpty()) return combo()->accessibleName();
    if (t == QAccessible::Value) return combo()->currentText();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = combo()->view() && combo()->view()->isVisible();
    s.editable = combo()->isEditable();
    return s;
  }
  QStringList actionNames() const override {
    return {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()};
  }
  void doAction(const QString& name) override {
    // Both actions toggle the list: a visible one is hidden, otherwise it is shown. Other names do
    // nothing.
    if (name == QAccessibleActionInterface::showMenuAction() ||
        name == QAccessibleActionInterface::pressAction()) {
      if (combo()->view() && combo()->view()->isVisible())
        combo()->hidePopup();
      else
        combo()->showPopup();
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

}  // namespace

QAccessibleInterface* NamedComboFactory(const QString& className, QObject* object) {
  // An unset property converts to false, so unmarked boxes get null and Qt goes on to its other
  // factories.
  if (className == QLatin1String("QComboBox") && object && object->property("qvNamedCombo").toBool())
    return new NamedComboAccessible(static_cast<QComboBox*>(object));
  return nullptr;
}

}  // namespace qv::qt
