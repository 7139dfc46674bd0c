/*
 * Collects the figures that each benchmark file adds from its static initialiser into one list,
 * and returns them grouped by section, each section keeping its order of adding.
 */
#include "figures.h"

#include <algorithm>
#include <utility>

namespace quorvel::bench {

namespace {

// A function-local static is built on its first call, so it exists whichever file's initialiser
// runs first.
std::vector<std::pair<Section, Figure>>& Registry() {
  static std::vector<std::pair<Section, Figure>> figures;
  return figures;
}

}  // namespace

bool AddFigures(Section section, std::vector<Figure> figures) {
  for (Figure& figure : figures) Registry().emplace_back(section, std::move(figure));
  return true;
}

std::vector<Figure> Figures() {
  // Sorting a copy leaves the registry as it is; the stable sort keeps the adding order within
  // each section.
  std::vector<std::pair<Section, Figure>> sorted = Registry();
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Figure> figures;
  for (auto& [section, figure] : sorted) figures.push_back(std::move(figure));
  return figures;
}

}  // namespace quorvel::bench
