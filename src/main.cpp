// The program: builds the editor's window on the window system and runs it.
// `quorvel --screenshot FILE` writes the start-up window's client area as a
// PNG and exits.

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <exception>

#include "app/tform1.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_services.h"

namespace {

QString ScreenshotPath(const QStringList& arguments) {
  const qsizetype at = arguments.indexOf(QStringLiteral("--screenshot"));
  return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
}

void CentreOnScreen(QWidget& window) {
  if (const QScreen* screen = window.screen()) {
    window.adjustSize();
    window.move(screen->availableGeometry().center() - window.rect().center());
  }
}

int Run(quorvel::qt::QtServices& services, const QString& screenshot) {
  quorvel::TForm1 form(services);
  quorvel::qt::FormWindow window(form);
  services.SetWindow(&window, &window.Canvas());
  form.FormCreate();
  window.Sync();
  CentreOnScreen(window);
  window.show();
  if (!screenshot.isEmpty()) {
    if (!window.Canvas().grab().save(screenshot, "PNG")) {
      throw std::runtime_error("Cannot write " + screenshot.toStdString());
    }
    return 0;
  }
  QApplication::exec();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  quorvel::qt::QtServices services;
  try {
    return Run(services, ScreenshotPath(QApplication::arguments()));
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, QApplication::applicationName(),
                          QString::fromStdString(e.what()) + ".");
  }
  return 0;
}
