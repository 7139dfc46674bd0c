#include "qt/form_window.h"

#include "qt/dropped_file.h"
#include "qt/qt_convert.h"

#include <QAction>
#include <QCloseEvent>
#include <QDropEvent>
#include <QLayout>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>
#include <iterator>
#include <utility>

namespace quorvel::qt {

namespace {

// How long pixels written away from the pointer may wait: less than a frame
// of a 60 Hz display.
constexpr int kDeferredMs = 8;

}  // namespace

FormWindow::FormWindow(Form& form)
    : form_(form), canvas_(nullptr), settler_(nullptr), deferTimer_(new QTimer(this)) {
  // The client area keeps its size and its place at the top-left of the
  // window; a window made larger shows the form's colour beyond it.
  auto* client = new QWidget(this);
  QPalette colours = client->palette();
  colours.setColor(QPalette::Window, QColor::fromRgb(static_cast<QRgb>(form.BackgroundColor)));
  client->setPalette(colours);
  client->setAutoFillBackground(true);
  canvas_ = new FormCanvas(form, client);
  // Only X11's backing store keeps the area it has sent.
  settler_ = new StoreSettler(*canvas_, OnX11());
  client->setMinimumSize(canvas_->size());
  setCentralWidget(client);
  setWindowIcon(ToQIcon(form.Icon));
  for (MenuItem* top : form.Menu.Items()) {
    QMenu* menu = menuBar()->addMenu(QString::fromStdString(top->Caption));
    for (MenuItem* child : top->Items()) AddMenu(menu, *child);
  }
  for (Timer* timer : form.Timers) {
    auto* qtimer = new QTimer(this);
    connect(qtimer, &QTimer::timeout, this, [this, timer] {
      form_.Tick(*timer);
      Sync();
    });
    timers_.emplace_back(timer, qtimer);
  }
  connect(canvas_, &FormCanvas::Handled, this, &FormWindow::Sync);
  deferTimer_->setSingleShot(true);
  deferTimer_->setTimerType(Qt::PreciseTimer);
  deferTimer_->setInterval(kDeferredMs);
  connect(deferTimer_, &QTimer::timeout, this, &FormWindow::PaintDeferred);
  for (ViewWindow* view : form.Views) {
    auto* widget = new ViewWindowWidget(form, *view, this);
    connect(widget, &ViewWindowWidget::Closed, this, &FormWindow::Sync);
    views_.emplace_back(view, widget);
  }
  // A fixed client area: not resizable, no maximise button. A Wayland
  // compositor may still maximise, tile or fill the screen with any window,
  // and ends a program whose window then keeps another size than it asked:
  // there the window only has a least size.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  const bool sizeTaken = OnWayland();
  layout()->setSizeConstraint(sizeTaken ? QLayout::SetMinimumSize : QLayout::SetFixedSize);
  canvas_->setFocus();
  setAcceptDrops(true);
  Sync();
}

void FormWindow::AddMenu(QMenu* menu, MenuItem& item) {
  if (item.IsSeparator()) {
    menu->addSeparator();
    return;
  }
  if (!item.Items().empty()) {
    QMenu* sub = menu->addMenu(QString::fromStdString(item.Caption));
    for (MenuItem* child : item.Items()) AddMenu(sub, *child);
    return;
  }
  QAction* action = menu->addAction(QString::fromStdString(item.Caption));
  // The first shortcut is the one the menu shows.
  QList<QKeySequence> shortcuts;
  if (!item.ShortCut.empty()) shortcuts << QKeySequence(QString::fromStdString(item.ShortCut));
  for (const std::string& more : item.SecondaryShortCuts) {
    shortcuts << QKeySequence(QString::fromStdString(more));
  }
  action->setShortcuts(shortcuts);
  // Qt itself toggles a checkable action that is triggered: what it shows
  // then is what the walk after the click compares with.
  connect(action, &QAction::triggered, this, [this, &item, index = actions_.size()] {
    actions_[index].checked = actions_[index].action->isChecked();
    form_.Click(item);
    Sync();
  });
  actions_.push_back({&item, action, action->isChecked(), action->isEnabled()});
}

ViewWindowWidget* FormWindow::WidgetFor(const ViewWindow& view) const {
  for (const auto& [shown, widget] : views_) {
    if (shown == &view) return widget;
  }
  return nullptr;
}

QAction* FormWindow::ActionFor(const MenuItem& item) const {
  const auto it = std::find_if(actions_.begin(), actions_.end(),
                               [&](const ShownAction& entry) { return entry.item == &item; });
  return it == actions_.end() ? nullptr : it->action;
}

void FormWindow::Sync() {
  if (form_.CloseRequested()) {
    close();
    return;
  }
  if (form_.Caption != shownCaption_) {
    shownCaption_ = form_.Caption;
    setWindowTitle(QString::fromStdString(shownCaption_));
  }
  SyncActions();
  SyncTimers();
  // The repaint last: once it has gone to the window system, nothing more of
  // this event keeps the processor from the server that shows it. The views
  // beside the window come after its own.
  SyncControls();
  for (const auto& [view, widget] : views_) widget->Sync();
}

void FormWindow::SyncControls() {
  // One update for everything that changed: each call to Qt costs more than
  // uniting the rectangles here. Pixels written in the image area the pointer
  // works in come first, alone: the eye is on them. Those written elsewhere
  // (a pen dot's pixel in the sheet and the preview) follow within the frame,
  // on a timer that is not restarted, so that a drag shows them as often as
  // the display can.
  const Control* pointed = canvas_->PointedControl();
  QRegion changedArea;
  if (shown_.size() < form_.Controls.size()) shown_.resize(form_.Controls.size());
  for (std::size_t i = 0; i < form_.Controls.size(); ++i) {
    Control* control = form_.Controls[i];
    Shown& before = shown_[i];
    if (before.control != control) {
      before = Shown{};
      before.control = control;
      before.image = dynamic_cast<Image*>(control);
      before.label = dynamic_cast<const Label*>(control);
    }
    const QRect rect =
        before.image ? FormCanvas::ImageRect(*before.image) : canvas_->LabelRect(*before.label);
    // Labels have no repaint request of their own: a changed caption shows at once.
    const bool captionChanged = before.label && before.label->Caption != before.caption;
    const bool changed =
        rect != before.rect || control->Visible != before.visible || captionChanged;
    if (changed && before.visible) changedArea += before.rect;
    if (control->Visible && changed) changedArea += rect;
    if (before.image && (changed || before.image->NeedsPaint())) {
      // A repainted image area shows the pixels its picture wrote since it
      // was last brought to the screen: within the tiles written since, no
      // more than the bounds of the writes, so that a pen cell repaints and
      // sends to the window system that cell alone. Pixels written without a
      // repaint request wait for the next one.
      const Surface& picture = before.image->Picture;
      if (control->Visible && !changed) {
        const PixelBounds& written = picture.Written();
        const QRect bounds(written.x0, written.y0, written.x1 - written.x0, written.y1 - written.y0);
        const QRegion writes =
            TilesChangedSince(picture, before.generation, bounds).translated(rect.topLeft()) & rect;
        (pointed == nullptr || control == pointed ? changedArea : deferred_) += writes;
      }
      before.generation = picture.Generation();
      before.image->MarkPainted();
    }
    before.rect = rect;
    before.visible = control->Visible;
    if (captionChanged) before.caption = before.label->Caption;
  }
  // Painted now, at the end of the event that changed it: a queued update
  // would cost a wake-up of the event loop, more than painting a few tiles.
  Paint(changedArea);
  if (!deferred_.isEmpty() && !deferTimer_->isActive()) deferTimer_->start();
}

void FormWindow::PaintDeferred() {
  deferTimer_->stop();
  Paint(std::exchange(deferred_, QRegion()));
}

void FormWindow::Paint(const QRegion& area) {
  if (area.isEmpty()) return;
  canvas_->repaint(area);
  settler_->Painted(*std::prev(area.end()));
}

void FormWindow::SyncActions() {
  for (ShownAction& shown : actions_) {
    // A menu item shows a check mark only while it is checked.
    const bool checked = shown.item->Checked();
    if (checked != shown.checked) {
      shown.action->setCheckable(checked);
      shown.action->setChecked(checked);
      shown.checked = checked;
    }
    if (shown.item->Enabled != shown.enabled) {
      shown.action->setEnabled(shown.item->Enabled);
      shown.enabled = shown.item->Enabled;
    }
  }
}

void FormWindow::SyncTimers() {
  for (auto& [timer, qtimer] : timers_) {
    if (timer->Enabled && (!qtimer->isActive() || qtimer->interval() != timer->Interval)) {
      qtimer->start(timer->Interval);
    } else if (!timer->Enabled && qtimer->isActive()) {
      qtimer->stop();
    }
  }
}

// Only a drag of one local file is taken; anything else is refused at once,
// so that the desktop shows it cannot be dropped here.
void FormWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (form_.OnDropFile && DroppedFile(event->mimeData())) event->acceptProposedAction();
}

void FormWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (form_.OnDropFile && DroppedFile(event->mimeData())) event->acceptProposedAction();
}

// The file opens once the drop has ended, so that the program it came from is
// not kept waiting while an error box is open.
void FormWindow::dropEvent(QDropEvent* event) {
  const std::optional<QString> path = DroppedFile(event->mimeData());
  if (!path) return;
  event->acceptProposedAction();
  QMetaObject::invokeMethod(
      this,
      [this, file = path->toStdString()] {
        form_.DropFile(file);
        Sync();
      },
      Qt::QueuedConnection);
}

// The form's own Close (Quit) has asked already; the window system's close
// (the close box) asks now.
void FormWindow::closeEvent(QCloseEvent* event) {
  if (!form_.CloseRequested() && !form_.QueryClose()) {
    event->ignore();
    Sync();
    return;
  }
  for (auto& [timer, qtimer] : timers_) qtimer->stop();
  // A view left open would keep the program running without its window.
  for (const auto& [view, widget] : views_) widget->hide();
  event->accept();
}

}  // namespace quorvel::qt
