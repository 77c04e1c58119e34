#pragma once
// The REQUIRED state of a field, told to assistive tools over the accessibility bus.
#include <QObject>

namespace qv::qt {

// Qt's accessibility bridge reports no REQUIRED state. Once the bridge is on the
// accessibility bus, this stands in front of its D-Bus object: a state query about
// a widget whose "qvRequired" property is true gets the bridge's own answer with
// REQUIRED added; every other call goes to the bridge as it came.
void AnnounceRequiredFields(QObject* owner);

}  // namespace qv::qt
