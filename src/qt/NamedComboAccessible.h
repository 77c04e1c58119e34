#pragma once
// The form's combo boxes are announced by their labels (see NamedComboAccessible.cpp).
class QAccessibleInterface;
class QObject;
class QString;

namespace qv::qt {

// For QAccessible::installFactory: the accessible face of a combo box marked with the
// property "qvNamedCombo"; null for every other object.
QAccessibleInterface* NamedComboFactory(const QString& className, QObject* object);

}  // namespace qv::qt
