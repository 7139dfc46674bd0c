#pragma once

#include <QMainWindow>
#include <QRegion>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/form.h"
#include "qt/form_canvas.h"
#include "qt/store_settler.h"
#include "qt/view_window_widget.h"

class QAction;
class QMenu;
class QTimer;

namespace quorvel::qt {

// The top-level window that shows a Form: its menu bar, its client area and
// its timers. After every event it brings the screen up to date with the
// form: caption, check marks, timers, moved or changed controls.
class FormWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit FormWindow(Form& form);

  FormCanvas& Canvas() { return *canvas_; }
  QAction* ActionFor(const MenuItem& item) const;
  // The window that shows one of the form's views; nullptr for another view.
  ViewWindowWidget* WidgetFor(const ViewWindow& view) const;
  // Brings the window up to date with the form after an event.
  void Sync();
  // Paints now what SyncControls left for the end of the frame.
  void PaintDeferred();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // A control as the screen last showed it.
  struct Shown {
    const Control* control = nullptr;
    Image* image = nullptr;        // the control as an image area, or
    const Label* label = nullptr;  // as a label; found when it is first shown
    QRect rect;
    bool visible = false;
    std::uint64_t generation = 0;  // the picture's, when it was last brought to the screen
    std::string caption;
  };
  void AddMenu(QMenu* menu, MenuItem& item);
  void SyncControls();
  void SyncActions();
  void SyncTimers();
  void Paint(const QRegion& area);

  Form& form_;
  FormCanvas* canvas_;
  StoreSettler* settler_;
  // A menu action and the state it was last given, so that the walk after
  // every event reads the form's items alone.
  struct ShownAction {
    const MenuItem* item;
    QAction* action;
    bool checked;
    bool enabled;
  };
  // Walked after every event: plain arrays, in the order the form made them.
  std::vector<ShownAction> actions_;
  std::vector<std::pair<const Timer*, QTimer*>> timers_;
  std::vector<std::pair<const ViewWindow*, ViewWindowWidget*>> views_;
  std::vector<Shown> shown_;  // by the control's place in the form's list
  std::string shownCaption_;  // the form's caption as the title bar shows it
  // Pixels written away from the pointer, painted by deferTimer_.
  QRegion deferred_;
  QTimer* deferTimer_;
};

}  // namespace quorvel::qt
