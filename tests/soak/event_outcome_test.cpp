// Error boxes must come exactly from failing inputs, and an Open must load
// what the file holds.

#include "event_outcome.h"

#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace quorvel::soak {
namespace {

class EventOutcomeTest : public testing::EditorTest {
 protected:
  // Runs a menu command whose dialog answers `path`; returns what the check finds.
  std::string RunMenu(MenuItem& item, const std::string& path) {
    SoakEvent event;
    event.kind = EventKind::Menu;
    event.item = &item;
    event.dialogPath = path;
    const Outcome outcome = ExpectedOutcome(form, svc, files, event);
    ApplyEvent(form, svc, event);
    std::string report;
    for (const std::string& line : CheckOutcome(form, svc, files, outcome)) report += line + "\n";
    svc.messages.clear();
    svc.dialogs.clear();
    return report;
  }

  FileCorpus files;
};

TEST_F(EventOutcomeTest, FailingAndSoundFilesGiveTheBoxesExpected) {
  const std::string path = files.MissingPath();
  EXPECT_EQ(RunMenu(form.Open1, path), "");  // one error box, as expected
  EXPECT_EQ(RunMenu(form.Saveas1, path), "");
  files.Saved(path, Sheet());
  EXPECT_EQ(RunMenu(form.Open1, path), "");
  EXPECT_EQ(form.Caption, "Quorvel - missing.bmp");
}

TEST_F(EventOutcomeTest, AnErrorBoxWithoutAFailingInputIsReported) {
  SoakEvent tick;
  const Outcome outcome = ExpectedOutcome(form, svc, files, tick);
  svc.ShowMessage("Something went wrong.", form.ApplicationTitle(), MessageButtons::Ok,
                  MessageIcon::Error);
  const std::vector<std::string> report = CheckOutcome(form, svc, files, outcome);
  ASSERT_FALSE(report.empty());
  EXPECT_NE(report.front().find("error boxes: 1 shown, 0 expected"), std::string::npos);
}

TEST_F(EventOutcomeTest, AnOpenThatLoadsOtherPixelsIsReported) {
  files.Saved(files.MissingPath(), Surface(3, 3));  // the record no longer matches the disk
  EXPECT_NE(RunMenu(form.Open1, files.MissingPath()), "");
}

}  // namespace
}  // namespace quorvel::soak
