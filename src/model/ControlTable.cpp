/*
 * Answers run-time questions about a window's controls from its compile-time table. Lookups by
 * WindowId go through WithTable, which hands the chosen table to a generic lambda; the lookup by
 * name scans the main window's table alone.
 */
#include "model/ControlTable.h"

namespace qv {
namespace {

// Runs `read` on the table of a window's controls.
template <class Read>
auto WithTable(WindowId window, Read&& read) {
  // The tables differ in type, so read must return the same type for each of them.
  switch (window) {
    case WindowId::Splash:
      return read(kSplashControls);
    case WindowId::Progress:
      return read(kProgressControls);
    case WindowId::Prefs:
      return read(kPrefsControls);
    case WindowId::About:
      return read(kAboutControls);
    case WindowId::Main:
      break;
  }
  return read(kMainControls);
}

}  // namespace

int TabPositionOf(WindowId window, int index) {
  return WithTable(window, [index](const auto& table) {
    return index >= 0 && static_cast<std::size_t>(index) < table.size() ? table[index].tab : -1;
  });
}

int LabelIndexOf(WindowId window, int index) {
  return WithTable(window, [index](const auto& table) {
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return -1;
    const auto& label = table[index].label;
    return label ? Index(*label) : -1;
  });
}

std::vector<int> TabOrderOf(WindowId window) {
  return WithTable(window, [](const auto& table) {
    std::vector<int> order;
    for (const auto& row : table) {
      if (row.tab < 0) continue;
      // Rows do not come in Tab order: the main table's first stop is 22, which grows the list to
      // 23 places of -1. Later rows fill them, as WellFormed allows no gaps.
      if (order.size() <= static_cast<std::size_t>(row.tab)) order.resize(row.tab + 1, -1);
      order[row.tab] = Index(row.id);
    }
    return order;
  });
}

std::optional<MainControl> MainControlNamed(std::string_view name) {
  for (const auto& row : kMainControls)
    if (row.name == name) return row.id;
  return std::nullopt;
}

}  // namespace qv
