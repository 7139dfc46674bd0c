#include <algorithm>
#include <filesystem>

#include "anim/strip_cells.h"
#include "app/tform1.h"
#include "io/animation_file.h"
#include "io/import.h"

namespace quorvel {

void TForm1::Import1Click(MenuItem&) {
  ImportDialog1.FileName = "";
  if (!ImportDialog1.Execute()) return;
  ImportAnimation(ImportDialog1.FileName);
}

// The strip is no part of the document: no undo step. The whole file is read
// before the strip changes, so a damaged one leaves it as it was.
void TForm1::ImportAnimation(const std::string& path) {
  const AnimationFrames animation = LoadAnimationFile(path, kStripCell, kStripFrames);
  const int taken = static_cast<int>(animation.frames.size());
  for (int k = 0; k < taken; ++k) {
    // Reduced exactly as a paste is: a colour off the palette becomes black.
    WriteReducedToPalette(animation.frames[static_cast<std::size_t>(k)], State, Image6.Picture,
                          Image4.Picture, kStripCell * k, 0);
    State.AnimDurations[static_cast<std::size_t>(k)] =
        FrameDurationFromFile(animation.durations[static_cast<std::size_t>(k)]);
  }
  Image4.Repaint();
  PlayFrames(std::max(taken, 2));
  if (!Animeon1.Checked()) Animeon1Click(Animeon1);
  if (animation.total > animation.frames.size()) {
    const std::size_t left = animation.total - animation.frames.size();
    Svc.ShowMessage(std::filesystem::path(path).filename().string() + " has " +
                        std::to_string(animation.total) + " frames: the first " +
                        std::to_string(taken) + " were taken and " + std::to_string(left) +
                        (left == 1 ? " was" : " were") + " left out.",
                    kAppCaption, MessageButtons::Ok, MessageIcon::None);
  }
}

}  // namespace quorvel
