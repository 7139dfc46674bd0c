#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/tform1.h"
#include "event_generator.h"
#include "fake_services.h"
#include "file_corpus.h"

namespace quorvel::soak {

// The parts of the document that a command must leave alone when its input
// fails, is refused or is cancelled.
struct Document {
  Surface sheet;
  std::string caption;
  std::string saveName;  // also kept, except by a Save as whose write fails
  bool keepsSaveName = true;
  int orgX = 0;
  int orgY = 0;
};

// What one event must bring up, worked out before it runs from the form, the
// clipboard and the files: an error box only for an input that fails.
struct Outcome {
  int errorBoxes = 0;    // the application's error box
  int tooBig = 0;        // "Too big image."
  int newQuestions = 0;  // "New?"
  int dialogs = 0;
  int launches = 0;              // the inspector
  std::string opened;            // Open loads this file: the sheet must then hold its picture
  std::string saved;             // Save or Save as writes the sheet here
  bool anywhereOnSheet = false;  // the event may write sheet pixels outside the window
  std::string target;            // the image area a press goes to
  bool undone = false;           // Undo or Redo acts: something can be undone or redone
  bool redone = false;
  std::optional<Document> unchanged;
};

Outcome ExpectedOutcome(const TForm1& form, const testing::FakeServices& services,
                        const FileCorpus& files, const SoakEvent& event);

// Compares the message boxes, dialogs and launches the services recorded, and
// the document after an Open or a command that had to leave it alone, with
// the outcome. One line per difference.
std::vector<std::string> CheckOutcome(const TForm1& form, const testing::FakeServices& services,
                                      const FileCorpus& files, const Outcome& outcome);

}  // namespace quorvel::soak
