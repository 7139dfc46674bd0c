// The program: reads the command line, builds the editor's window on the
// window system, opens FILE if one is given and runs it. `quorvel --screenshot
// OUT [FILE]` writes the window's client area as a PNG and exits.

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/tform1.h"
#include "cli/command_line.h"
#include "cli/without_window.h"
#include "journal/journal.h"
#include "journal/journal_folder.h"
#include "qt/form_window.h"
#include "qt/qt_services.h"
#include "qt/whole_scale.h"
#include "qt/window_system_exit.h"

namespace {

// A screenshot run has nobody to close a message box: its failures go to
// standard error and the exit status.
constexpr int kScreenshotFailed = 1;

void CentreOnScreen(QWidget& window) {
  if (const QScreen* screen = window.screen()) {
    window.adjustSize();
    window.move(screen->availableGeometry().center() - window.rect().center());
  }
}

int WriteScreenshot(quorvel::qt::FormWindow& window, const std::string& path) {
  if (!window.Canvas().grab().save(QString::fromStdString(path), "PNG")) {
    std::cerr << "quorvel: cannot write " << path << '\n';
    return kScreenshotFailed;
  }
  return 0;
}

// The dialog gives Open a full path; a path from the command line becomes one
// too, so that the save name stays right whatever the working folder.
std::string FullPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full.string();
}

// FILE opens as Open does; a screenshot run lets the failure end the program,
// an interactive one shows the error box and carries on with the empty sheet.
void OpenAtStart(quorvel::TForm1& form, const quorvel::CommandLine& line) {
  const std::string path = FullPath(*line.file);
  if (line.screenshot) {
    form.OpenFile(path);
  } else {
    form.Deliver([&] { form.OpenFile(path); });
  }
}

// PAL replaces the editor's own palette before anything is drawn; a failure
// is handled as FILE's is.
void PaletteAtStart(quorvel::TForm1& form, const quorvel::CommandLine& line) {
  const std::string path = *line.palette;
  if (line.screenshot) {
    form.StartWithPaletteFile(path);
  } else {
    form.Deliver([&] { form.StartWithPaletteFile(path); });
  }
}

// One line on standard error, from any thread.
void Log(const std::string& line) { std::cerr << ("quorvel: " + line + "\n") << std::flush; }

// The journal of unsaved work, unless the command line turns it off or the
// run only writes a screenshot. A journal that cannot start or stops is told
// on standard error and in the window, and the editor carries on without it.
std::unique_ptr<quorvel::Journal> StartJournal(quorvel::TForm1& form,
                                               const quorvel::CommandLine& line) {
  if (!line.journal || line.screenshot) return nullptr;
  return form.StartJournal(
      quorvel::JournalFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")), Log);
}

int Run(quorvel::qt::QtServices& services, const quorvel::CommandLine& line) {
  quorvel::TForm1 form(services);
  quorvel::qt::FormWindow window(form);
  services.SetWindow(&window, &window.Canvas());
  form.FormCreate();
  if (line.palette) PaletteAtStart(form, line);
  std::unique_ptr<quorvel::Journal> journal = StartJournal(form, line);
  window.Sync();
  CentreOnScreen(window);
  window.show();
  if (line.file) {
    OpenAtStart(form, line);
    window.Sync();
  }
  if (line.screenshot) return WriteScreenshot(window, *line.screenshot);
  // Once the window runs, so that a box saying there is nothing shows over it.
  if (line.recover) services.RunOnWindowThread([&form] { form.Deliver([&] { form.RecoverNewest(); }); });
  QApplication::exec();
  form.FinishJournal();
  journal.reset();
  return 0;
}

int RunReportingErrors(quorvel::qt::QtServices& services, const quorvel::CommandLine& line) {
  try {
    return Run(services, line);
  } catch (const std::exception& e) {
    if (line.screenshot) {
      std::cerr << "quorvel: " << e.what() << '\n';
      return kScreenshotFailed;
    }
    QMessageBox::critical(nullptr, QApplication::applicationName(),
                          QString::fromStdString(e.what()) + ".");
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const quorvel::CommandLine line = quorvel::ParseCommandLine({argv + 1, argv + argc});
  if (const std::optional<int> status = quorvel::AnswerWithoutWindow(line, std::cout, std::cerr)) {
    return *status;
  }
  switch (quorvel::ChooseWindowSystem(line, [](const char* name) { return std::getenv(name); })) {
    case quorvel::WindowSystem::Missing:
      return quorvel::ReportNoDisplay(std::cerr);
    case quorvel::WindowSystem::Offscreen:
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      break;
    case quorvel::WindowSystem::Display:
      break;
  }
  // Qt sees only the program's name: every argument has been read above, and
  // a file name must never be taken for one of Qt's own options.
  int qtArgc = 1;
  quorvel::qt::UseWholeScale(line.scale);
  QApplication application(qtArgc, argv);
  // Names the installed desktop entry, so that a desktop shows its icon and
  // name for the window.
  QGuiApplication::setDesktopFileName(QStringLiteral(QUORVEL_APP_ID));
  quorvel::qt::QtServices services;
  return quorvel::qt::LeaveWindowSystem(RunReportingErrors(services, line));
}
