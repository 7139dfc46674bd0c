#pragma once

#include <cstdlib>
#include <iostream>
#include <random>

#include "app/tform1.h"
#include "fake_services.h"

namespace quorvel::bench {

// Fills the surface with colours of the table, chosen at random.
inline void FillRandom(Surface& surface, const ColourTable& colours, unsigned seed) {
  std::mt19937 random(seed);
  for (int y = 0; y < surface.Height(); ++y) {
    Color* row = surface.Row(y);
    for (int x = 0; x < surface.Width(); ++x) row[x] = colours[random() % colours.size()];
  }
}

// A started editor whose sheet holds random palette colours, redrawn once.
struct BenchEditor {
  BenchEditor() {
    form.FormCreate();
    FillRandom(form.Image3.Picture, form.State.ColTable, 1);
    form.State.EditSize = 32;
    form.Hyoji();
  }
  testing::FakeServices svc;
  TForm1 form{svc};
};

// A benchmark whose result differs from the straightforward one measures nothing.
inline void Require(bool same, const char* what) {
  if (same) return;
  std::cerr << "quorvel_bench: " << what << " differs from the straightforward result\n";
  std::abort();
}

}  // namespace quorvel::bench
