// The program: reads the command line, builds the editor's window on the
// window system and runs it. `quorvel --screenshot OUT` writes the start-up
// window's client area as a PNG and exits.

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <exception>
#include <iostream>

#include "app/tform1.h"
#include "command_line.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_services.h"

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

int Run(quorvel::qt::QtServices& services, const quorvel::CommandLine& line) {
  quorvel::TForm1 form(services);
  quorvel::qt::FormWindow window(form);
  services.SetWindow(&window, &window.Canvas());
  form.FormCreate();
  window.Sync();
  CentreOnScreen(window);
  window.show();
  if (line.screenshot) return WriteScreenshot(window, *line.screenshot);
  QApplication::exec();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const quorvel::CommandLine line = quorvel::ParseCommandLine({argv + 1, argv + argc});
  if (const std::optional<int> status = quorvel::AnswerWithoutWindow(line, std::cout, std::cerr)) {
    return *status;
  }
  // Qt sees only the program's name: every argument has been read above, and
  // a file name must never be taken for one of Qt's own options.
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  quorvel::qt::QtServices services;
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
