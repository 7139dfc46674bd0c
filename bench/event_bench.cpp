// Whole events through the real window on Qt's offscreen platform, at one and
// at two device pixels a layout pixel: an arrow key (the whole zoom view
// changes) and a pen move over the zoom view (one cell changes), each through
// the form's handler, Sync, and the repaint of what changed; the pen move
// again with the tile preview open beside the window, and erasing with the
// onion skin off and on.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <string>

#include "bench_editor.h"
#include "figures.h"
#include "on_screen.h"
#include "qt/form_window.h"

namespace quorvel::bench {

namespace {

// What the editor shows beside the window's own pictures. For the onion
// skin, on or off, the window is one frame from the sheet's left edge and
// the left button erases, so that every cell the pen passes shows the frame
// before when the onion skin is on.
enum class Beside { Nothing, TilePreview, OnionSkinOff, OnionSkin };

// The editor in a shown window on the screen of `scale`, with the tile
// preview open or not; the windows keep their place in the window system for
// the whole run, as the real ones do.
struct ShownEditor {
  ShownEditor(int scale, Beside beside) : scale(scale), window(editor.form) {
    if (!testing::PlaceOnScreenOfScale(window, scale)) {
      std::cerr << "quorvel_bench: no screen of scale " << scale << "\n";
      std::abort();
    }
    window.show();
    bool exposed = QTest::qWaitForWindowExposed(&window);
    if (beside == Beside::OnionSkinOff || beside == Beside::OnionSkin) {
      editor.form.State.OrgX = 32;
      editor.form.SetButtonColour(MouseButton::Left, 0);
      if (beside == Beside::OnionSkin) editor.form.Click(editor.form.Onionskin1);
      editor.form.Hyoji();
      window.Sync();
    }
    if (beside == Beside::TilePreview) {
      editor.form.Click(editor.form.Tilepreview1);
      window.Sync();
      exposed = exposed && QTest::qWaitForWindowExposed(Preview());
    }
    if (!exposed) {
      std::cerr << "quorvel_bench: the window was not shown\n";
      std::abort();
    }
    Repaint();
  }

  QWidget* Preview() { return window.WidgetFor(editor.form.TileWindow1); }

  // One turn of the event loop, as after every event in the program: it
  // delivers whatever Qt has queued for the window (the baseline's update).
  static void Repaint() { QApplication::processEvents(); }

  // The window moves right to the sheet's edge, then back, and so on: every
  // key moves it by 8 and redraws.
  void ArrowKey() {
    const int x = editor.form.State.OrgX;
    if (x == 0) key = vk::kRight;
    if (x == 288) key = vk::kLeft;
    editor.form.KeyDown(key, {});
  }

  // The left button held, the pointer goes on to the next zoom cell, row by row.
  void PenMove() {
    ShiftState held;
    held.Left = true;
    const int col = cell % 32;
    const int row = cell / 32 % 32;
    ++cell;
    editor.form.MouseMove(held, 8 + 8 * col + 4, 8 + 8 * row + 4);
  }

  // The screen shows the zoom view's pixels where the window has it, each as a
  // square of scale x scale device pixels.
  bool ShowsTheZoomView(const QImage& screen) const {
    const Image& zoom = editor.form.Image1;
    for (int y = 0; y < zoom.Picture.Height() * scale; ++y) {
      for (int x = 0; x < zoom.Picture.Width() * scale; ++x) {
        const QRgb shown = screen.pixel(zoom.Left * scale + x, zoom.Top * scale + y);
        if ((shown & 0xFFFFFF) != zoom.Picture.GetPixel(x / scale, y / scale)) return false;
      }
    }
    return true;
  }

  // What the repaints of the changed parts leave on the screen must be what a
  // paint of the whole window gives.
  template <typename Event>
  void RequireRepaintsAddUp(Event event, const char* what) {
    (this->*event)();
    window.Sync();
    const QImage partial = testing::OnScreen(window.Canvas());
    const QImage whole =
        window.Canvas().grab().toImage().convertToFormat(QImage::Format_RGB32);
    Require(partial == whole && ShowsTheZoomView(partial), what);
    if (Preview()->isVisible()) {
      const QImage preview = Preview()->grab().toImage().convertToFormat(QImage::Format_RGB32);
      Require(testing::OnScreen(*Preview()) == preview, what);
    }
  }

  int scale;
  BenchEditor editor;
  qt::FormWindow window;
  int key = vk::kRight;
  int cell = 0;
};

// Made on first use and kept until the process ends: a widget must not outlive
// the application object, which goes first.
ShownEditor& Shown(int scale, Beside beside = Beside::Nothing) {
  static ShownEditor* shown[3][4] = {};
  ShownEditor*& editor = shown[scale][static_cast<int>(beside)];
  if (editor == nullptr) editor = new ShownEditor(scale, beside);
  return *editor;
}

// The baseline: the whole window painted again with nothing changed.
void PaintUnchanged(benchmark::State& state, int scale) {
  ShownEditor& shown = Shown(scale);
  for (auto _ : state) {
    shown.window.Canvas().update();
    ShownEditor::Repaint();
  }
}

// A whole event: `event` through the form's handler, Sync finding what
// changed, and its repaint; first checked against a paint of the whole window.
void TimeEvent(benchmark::State& state, int scale, void (ShownEditor::*event)(),
               const char* what, Beside beside = Beside::Nothing) {
  ShownEditor& shown = Shown(scale, beside);
  shown.RequireRepaintsAddUp(event, what);
  for (auto _ : state) {
    (shown.*event)();
    shown.window.Sync();
    ShownEditor::Repaint();
  }
}

// The key with Hyoji: the whole zoom view changes.
void ArrowKeyEvent(benchmark::State& state, int scale) {
  TimeEvent(state, scale, &ShownEditor::ArrowKey, "the repaint after an arrow key");
}

// PutPix: three tiles change, one in each picture.
void PenMoveRepaint(benchmark::State& state, int scale) {
  TimeEvent(state, scale, &ShownEditor::PenMove, "the repaint after a pen move");
}

// The same with the tile preview open: nine copies of the pixel change there.
void PenMoveRepaintTilePreview(benchmark::State& state, int scale) {
  TimeEvent(state, scale, &ShownEditor::PenMove, "the repaint after a pen move with the tile preview",
            Beside::TilePreview);
}

// Erasing with the pen one frame right of another, the onion skin off.
void PenEraseRepaint(benchmark::State& state, int scale) {
  TimeEvent(state, scale, &ShownEditor::PenMove, "the repaint after erasing", Beside::OnionSkinOff);
}

// The same with the onion skin on: each erased cell shows the frame before.
void PenEraseRepaintOnionSkin(benchmark::State& state, int scale) {
  TimeEvent(state, scale, &ShownEditor::PenMove, "the repaint after erasing with the onion skin",
            Beside::OnionSkin);
}

// Times one step of each event; the steps before and after it run outside
// the clock, so that every iteration leaves the window painted and in step
// with the form.
template <typename Before, typename Step, typename After>
void TimeStep(benchmark::State& state, Before before, Step step, After after) {
  ShownEditor& shown = Shown(1);
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    before(shown);
    const Clock::time_point start = Clock::now();
    step(shown);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    after(shown);
  }
}

void Nothing(ShownEditor&) {}
void PressArrowKey(ShownEditor& shown) { shown.ArrowKey(); }
void Sync(ShownEditor& shown) { shown.window.Sync(); }
void SyncAndRepaint(ShownEditor& shown) {
  shown.window.Sync();
  ShownEditor::Repaint();
}
void Repaint(ShownEditor&) { ShownEditor::Repaint(); }

// The editor's own share: the key handler with Hyoji.
void ArrowKeyHandler(benchmark::State& state) {
  TimeStep(state, Nothing, PressArrowKey, SyncAndRepaint);
}
BENCHMARK(ArrowKeyHandler)->UseManualTime();

// Sync: finding what changed and painting it.
void ArrowKeySync(benchmark::State& state) { TimeStep(state, PressArrowKey, Sync, Repaint); }
BENCHMARK(ArrowKeySync)->UseManualTime();

// Each window benchmark at scale 1 under its plain name, at scale 2 with "2x".
bool Register() {
  for (const int scale : {1, 2}) {
    const std::string suffix = scale == 1 ? "" : "2x";
    benchmark::RegisterBenchmark(("PaintUnchanged" + suffix).c_str(), PaintUnchanged, scale);
    benchmark::RegisterBenchmark(("ArrowKeyEvent" + suffix).c_str(), ArrowKeyEvent, scale);
    benchmark::RegisterBenchmark(("PenMoveRepaint" + suffix).c_str(), PenMoveRepaint, scale);
    benchmark::RegisterBenchmark(("PenMoveRepaintTilePreview" + suffix).c_str(),
                                 PenMoveRepaintTilePreview, scale);
    benchmark::RegisterBenchmark(("PenEraseRepaint" + suffix).c_str(), PenEraseRepaint, scale);
    benchmark::RegisterBenchmark(("PenEraseRepaintOnionSkin" + suffix).c_str(),
                                 PenEraseRepaintOnionSkin, scale);
  }
  return true;
}
const bool kRegistered = Register();

const bool kFigures = AddFigures(Section::kEvent, {
                                                      {"ArrowKeyEvent", "PaintUnchanged", 1.1},
                                                      {"ArrowKeyEvent2x", "PaintUnchanged2x", 1.1},
                                                      {"PenMoveRepaint", "PaintUnchanged", 0.2},
                                                      {"PenMoveRepaint2x", "PaintUnchanged2x", 0.2},
                                                      {"PenMoveRepaintTilePreview", "PenMoveRepaint", 1.3},
                                                      {"PenMoveRepaintTilePreview2x", "PenMoveRepaint2x", 1.3},
                                                      {"PenEraseRepaintOnionSkin", "PenEraseRepaint", 1.2},
                                                      {"PenEraseRepaintOnionSkin2x", "PenEraseRepaint2x", 1.2},
                                                      {"ArrowKeyHandler", "PaintUnchanged", 0.25},
                                                      {"ArrowKeySync", "PaintUnchanged", {}},
                                                  });

}  // namespace

}  // namespace quorvel::bench
