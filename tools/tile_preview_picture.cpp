// Writes the tile preview's window, as the editor shows it, to a PNG picture
// for the user guide (scripts/guide-pictures):
//   quorvel_tile_preview_picture OUT FILE EDIT_SIZE X Y [onion]
// opens FILE as Open does, chooses the edit size and the window at (X, Y) as
// the menu and a click on the sheet do, and opens View > Tile preview; with
// `onion`, turns View > Onion skin on instead and writes the editor's window.

#include <QApplication>
#include <QWidget>
#include <iostream>
#include <string>

#include "app/tform1.h"
#include "qt/form_window.h"
#include "qt/qt_services.h"

namespace {

constexpr int kUsage = 2;
constexpr int kFailed = 1;

int Render(const std::string& out, const std::string& file, int editSize, int x, int y,
           bool onion) {
  quorvel::qt::QtServices services;
  quorvel::TForm1 form(services);
  quorvel::qt::FormWindow window(form);
  services.SetWindow(&window, &window.Canvas());
  form.FormCreate();
  form.OpenFile(file);
  for (quorvel::MenuItem* size : {&form.N8dot2, &form.N16dot1, &form.N321}) {
    if (size->Tag == editSize) form.Click(*size);
  }
  form.Image3MouseDown(quorvel::MouseButton::Left, {}, x, y);
  form.Click(onion ? form.Onionskin1 : form.Tilepreview1);
  window.Sync();
  QWidget* preview = onion ? static_cast<QWidget*>(&window.Canvas())
                            : window.WidgetFor(form.TileWindow1);
  if (preview == nullptr || !preview->grab().save(QString::fromStdString(out), "PNG")) {
    std::cerr << "quorvel_tile_preview_picture: cannot write " << out << '\n';
    return kFailed;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool onion = argc == 7 && std::string(argv[6]) == "onion";
  if (argc != 6 && !onion) {
    std::cerr << "usage: quorvel_tile_preview_picture OUT FILE EDIT_SIZE X Y [onion]\n";
    return kUsage;
  }
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  try {
    return Render(argv[1], argv[2], std::stoi(argv[3]), std::stoi(argv[4]), std::stoi(argv[5]),
                  onion);
  } catch (const std::exception& e) {
    std::cerr << "quorvel_tile_preview_picture: " << e.what() << '\n';
  }
  return kFailed;
}
