/*
 * Runs the animation strip, Image4. A click copies the window's block at (OrgX, OrgY) into a frame
 * cell, and the timer copies the frames one at a time into the playback cell at kPlaybackCellX.
 * The frame-count and timing items change what the timer plays. Strip and ShowStrip move the
 * frames, count and durations between the form and a StripState, and StripChanged hands that
 * snapshot to the journal after each change, when one is kept.
 */
#include "anim/playback.h"
#include "anim/strip_cells.h"
#include "app/help_lists.h"
#include "app/tform1.h"

namespace quorvel {

void TForm1::Image4MouseDown(MouseButton, ShiftState, int x, int) {
  const std::optional<int> cell = CaptureCell(x);
  // CaptureCell gives nothing for a point outside the frame cells, and then the click does
  // nothing.
  if (!cell) return;
  // The copy is kStripCell square, so only that much of the window's top-left is taken, whatever
  // the edit size.
  Image4.Picture.CopyRect(kStripCell * *cell, 0, kStripCell, kStripCell, Image3.Picture, State.OrgX,
                          State.OrgY);
  Image4.Repaint();
  StripChanged();
}

StripState TForm1::Strip() const {
  StripState strip;
  // Only the frame cells left of kPlaybackCellX are kept; the playback cell is left out.
  strip.frames.CopyRect(0, 0, kPlaybackCellX, kStripCell, Image4.Picture, 0, 0);
  strip.count = State.AnimCount;
  strip.durations = State.AnimDurations;
  return strip;
}

void TForm1::ShowStrip(const StripState& strip) {
  Image4.Picture.CopyRect(0, 0, kPlaybackCellX, kStripCell, strip.frames, 0, 0);
  State.AnimDurations = strip.durations;
  // PlayFrames checks the matching frame-count item through N21Click, which resets AnimFrame and
  // reports the strip to the journal again.
  PlayFrames(strip.count);
  Image4.Repaint();
}

void TForm1::StripChanged() {
  if (journal_ != nullptr) journal_->StripChanged(Strip());
}

void TForm1::PlayFrames(int count) {
  for (MenuItem* item : K3.Items()) {
    // Each item whose Tag equals count is clicked; when no item matches, nothing changes.
    if (item->Tag == count) N21Click(*item);
  }
}

std::vector<HelpLine> StripHelp() {
  return {{"Any button", "",
           "Captures the window into the frame cell under the pointer, with or without Shift "
           "and Ctrl; the cell at the right end plays the frames while Edit > Anime on is "
           "checked"}};
}

void TForm1::Image4MouseMove(ShiftState, int x, int) {
  const StripHover hover = HoverAt(x);
  Image11.Visible = hover.visible;
  Image11.Left = Image3.Left + hover.offset;
}

void TForm1::Timer1Timer() {
  // Show first, advance after: the first tick shows the frame AnimFrame names.
  const PlaybackTick tick = TickAt(State.AnimFrame, State.AnimCount, State.AnimDurations);
  // The shown frame's cell is copied from the strip itself onto the playback cell.
  Image4.Picture.CopyRect(kPlaybackCellX, 0, kStripCell, kStripCell, Image4.Picture,
                          kStripCell * tick.shown, 0);
  State.AnimFrame = tick.next;
  // The interval comes from the tick, so each frame can show for its own duration.
  Timer1.Interval = tick.interval;
  Image4.Repaint();
}

void TForm1::N21Click(MenuItem& item) {
  State.AnimFrame = 0;
  item.SetChecked(true);
  State.AnimCount = item.Tag;
  StripChanged();
}

// Leaves AnimFrame alone, so a paused playback resumes where it stopped.
void TForm1::Animeon1Click(MenuItem&) {
  const bool on = !Animeon1.Checked();
  Animeon1.SetChecked(on);
  // When playback is turned on, the first tick waits kPlaybackStartDelay rather than the interval
  // of the last frame.
  if (on) Timer1.Interval = kPlaybackStartDelay;
  Timer1.Enabled = on;
}

// The times belong to the strip, like its frames: no undo step.
void TForm1::Timing1Click(MenuItem&) {
  FrameDurations durations = State.AnimDurations;
  if (!Svc.ExecuteFrameTimingDialog(durations)) return;
  // A cancelled dialog changes nothing; otherwise every time the dialog returns is clamped before
  // it is stored.
  for (std::int32_t& duration : durations) duration = ClampFrameDuration(duration);
  State.AnimDurations = durations;
  StripChanged();
}

}  // namespace quorvel
