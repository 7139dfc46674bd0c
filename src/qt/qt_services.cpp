/*
 * Carries out the editor's platform requests with Qt: message boxes, the file, export, frame
 * timing and recovery dialogs, clipboard pictures, starting programs, measuring text, and the help
 * and About windows. SetWindow supplies the parent for every dialog and the canvas that cursor and
 * text measurement use. When no canvas is set, those two calls fall back to the application font
 * or do nothing. RunOnWindowThread queues a call on the application's event loop and then brings
 * the form window up to date with Sync.
 */
#include "qt/qt_services.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <span>
#include <stdexcept>

#include "io/picture_codec.h"
#include "platform/dialogs.h"
#include "qt/export_dialog.h"
#include "qt/form_canvas.h"
#include "qt/frame_timing_dialog.h"
#include "qt/form_window.h"
#include "qt/help_window.h"
#include "qt/qt_convert.h"
#include "qt/recovery_dialog.h"

namespace quorvel::qt {

namespace {

// "description|pattern|..." as the dialog's filter list: "description (pattern)".
QString NameFilters(const std::string& filter) {
  // Example: "Pictures|*.png;*.bmp|All|*.*" becomes "Pictures (*.png;*.bmp);;All (*.*)". A final
  // description with no pattern after it is dropped.
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    filters << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]);
  }
  return filters.join(QStringLiteral(";;"));
}

// The extension a name typed without one takes: that of the chosen filter
// when it has a single plain pattern ("*.png (*.png)"), the dialog's own
// default otherwise.
QString SuffixFor(const QString& nameFilter, const QString& fallback) {
  const qsizetype open = nameFilter.lastIndexOf(u'(');
  const qsizetype close = nameFilter.lastIndexOf(u')');
  if (open < 0 || close < open) return fallback;
  const QString pattern = nameFilter.mid(open + 1, close - open - 1).trimmed();
  // Examples: "*.png" gives "png". "*.png *.bmp" contains a space and "*.*" leaves "*", so both of
  // those fall back.
  const QString suffix = pattern.mid(2);
  const bool plain = pattern.startsWith(QLatin1String("*.")) && !suffix.isEmpty() &&
                     !suffix.contains(u'*') && !suffix.contains(u'?') && !suffix.contains(u' ');
  return plain ? suffix : fallback;
}

}  // namespace

void QtServices::SetWindow(QWidget* window, FormCanvas* canvas) {
  window_ = window;
  canvas_ = canvas;
}

MessageResult QtServices::ShowMessage(const std::string& text, const std::string& caption,
                                      MessageButtons buttons, MessageIcon icon) {
  // Any MessageButtons value other than the two Yes/No kinds shows a single Ok.
  QMessageBox::StandardButtons shown = QMessageBox::Ok;
  if (buttons == MessageButtons::YesNo) shown = QMessageBox::Yes | QMessageBox::No;
  if (buttons == MessageButtons::YesNoCancel) {
    shown = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                  QString::fromStdString(caption), QString::fromStdString(text), shown, window_);
  const int answer = box.exec();
  switch (answer) {
    case QMessageBox::Yes: return MessageResult::Yes;
    case QMessageBox::No: return MessageResult::No;
    case QMessageBox::Cancel: return MessageResult::Cancel;
    default: break;
  }
  // A box closed without a button: Cancel where there is one, else the safe No.
  if (buttons == MessageButtons::Ok) return MessageResult::Ok;
  return buttons == MessageButtons::YesNoCancel ? MessageResult::Cancel : MessageResult::No;
}

bool QtServices::ExecuteDialog(FileDialog& dialog) {
  QFileDialog box(window_, QString::fromStdString(dialog.Title));
  box.setOption(QFileDialog::DontUseNativeDialog);
  box.setOption(QFileDialog::ReadOnly, false);
  box.setNameFilter(NameFilters(dialog.Filter));
  const QString defaultSuffix = QString::fromStdString(dialog.DefaultExt);
  box.setDefaultSuffix(defaultSuffix);
  // The type shown at first is the one a bare name gets.
  const QString defaultFilter = QStringLiteral("*.%1 (*.%1)").arg(defaultSuffix);
  // This matches only when the filter string holds exactly "*.ext (*.ext)", that is, when its
  // description is the pattern itself.
  if (box.nameFilters().contains(defaultFilter)) box.selectNameFilter(defaultFilter);
  // The box is both the lambda's captured reference and the connection's context, so the
  // connection ends when the box is destroyed at the end of this function.
  QObject::connect(&box, &QFileDialog::filterSelected, &box,
                   [&box, defaultSuffix](const QString& f) {
                     box.setDefaultSuffix(SuffixFor(f, defaultSuffix));
                   });
  if (dialog.Kind == DialogKind::Open) {
    box.setAcceptMode(QFileDialog::AcceptOpen);
    box.setFileMode(dialog.FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  } else {
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setFileMode(QFileDialog::AnyFile);
    // Overwrite confirmation is switched off when the dialog asks for no prompt.
    box.setOption(QFileDialog::DontConfirmOverwrite, !dialog.OverwritePrompt);
  }
  box.selectFile(QString::fromStdString(dialog.FileName));
  // On cancel, or when nothing is selected, dialog.FileName keeps the name it came in with.
  if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return false;
  dialog.FileName = box.selectedFiles().constFirst().toStdString();
  return true;
}

bool QtServices::ExecuteExportDialog(ExportChoices& choices) {
  ExportDialog box(window_, choices);
  // `choices` changes only when the dialog is accepted; the same rule applies to the frame timing
  // dialog below.
  if (box.exec() != QDialog::Accepted) return false;
  choices = box.Choices();
  return true;
}

bool QtServices::ExecuteFrameTimingDialog(FrameDurations& durations) {
  FrameTimingDialog box(window_, durations);
  if (box.exec() != QDialog::Accepted) return false;
  durations = box.Durations();
  return true;
}

RecoveryChoice QtServices::ExecuteRecoveryDialog(const std::vector<RecoveryRow>& rows) {
  RecoveryDialog box(window_, rows);
  // The exec result is ignored: Choice is read however the box was closed.
  box.exec();
  return box.Choice();
}

void QtServices::RunOnWindowThread(std::function<void()> call) {
  // Queued, so `call` runs on a later pass of the event loop even when this is called from the
  // window's thread. Sync is skipped when the captured window is null or is not a FormWindow.
  QMetaObject::invokeMethod(
      qApp,
      [call = std::move(call), window = window_] {
        call();
        if (auto* shown = qobject_cast<FormWindow*>(window.data())) shown->Sync();
      },
      Qt::QueuedConnection);
}

namespace {

// The clipboard types whose bytes are picture files the editor reads itself.
constexpr const char* kFileTypes[] = {"image/png", "image/bmp", "image/x-bmp"};

}  // namespace

bool QtServices::ClipboardHasPicture() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr) return false;
  for (const char* type : kFileTypes) {
    // File bytes of these types are enough; otherwise any image Qt can hand over counts.
    if (data->hasFormat(QLatin1String(type))) return true;
  }
  return data->hasImage();
}

std::optional<Surface> QtServices::ClipboardPicture(int maxSide) {
  // A file's bytes on the clipboard are read like a file, so that every BMP
  // and PNG a file paste takes is taken from the clipboard the same way, and
  // one too large is refused by its header before its pixels are decoded.
  if (const QMimeData* data = QGuiApplication::clipboard()->mimeData()) {
    for (const char* type : kFileTypes) {
      if (!data->hasFormat(QLatin1String(type))) continue;
      const QByteArray bytes = data->data(QLatin1String(type));
      const std::span<const std::uint8_t> file(
          reinterpret_cast<const std::uint8_t*>(bytes.constData()),
          static_cast<std::size_t>(bytes.size()));
      // A header that is too large gives nullopt rather than an exception, so the caller can tell
      // a picture that is too large apart from one that is unreadable.
      if (HeaderShowsLargerThan(file, maxSide)) return std::nullopt;
      try {
        return DecodePicture(file);
      } catch (const PictureError&) {
        // Qt's own readers below may still make something of it.
      }
    }
  }
  const QImage image = QGuiApplication::clipboard()->image();
  // Nothing decodable by either route is reported by throwing.
  if (image.isNull()) throw std::runtime_error("Cannot read the picture on the clipboard");
  // On this path the size can only be checked after Qt has decoded the whole image.
  if (image.width() > maxSide || image.height() > maxSide) return std::nullopt;
  return FromQImage(image);
}

void QtServices::SetClipboardPicture(const Surface& picture) {
  QGuiApplication::clipboard()->setImage(ToQImage(picture));
}

void QtServices::StartProgram(const std::string& path) {
  // Started with no arguments and not waited for; whether the start succeeds is not checked.
  QProcess::startDetached(QString::fromStdString(path), {});
}

std::string QtServices::ExecutablePath() {
  return QCoreApplication::applicationFilePath().toStdString();
}

std::optional<std::string> QtServices::DisplayDepthText() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen there is no depth to report.
  if (screen == nullptr) return std::nullopt;
  return std::to_string(screen->depth());
}

void QtServices::RefreshCursor() {
  if (canvas_ != nullptr) canvas_->UpdateCursor();
}

TextSize QtServices::MeasureText(const std::string& text) {
  // Before SetWindow gives a canvas, text is measured with the application font.
  const QFontMetrics metrics(canvas_ != nullptr ? canvas_->FormFont() : QApplication::font());
  return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

void QtServices::ShowKeysAndMouse(const std::vector<HelpSection>& sections) {
  auto* help = qobject_cast<HelpWindow*>(help_.data());
  // A new window is made on the first call or after the previous one has been destroyed; otherwise
  // the same window is refilled, so it keeps its placement.
  if (help == nullptr) {
    help = new HelpWindow(window_);
    help_ = help;
  }
  help->ShowSections(sections);
}

void QtServices::ShowAbout(const AboutInfo& about) {
  // Works on a copy so the caller's AboutInfo is not changed, and puts Qt first in the library
  // list.
  AboutInfo shown = about;
  shown.libraries.insert(shown.libraries.begin(), {"Qt", qVersion(), "LGPL-3.0-only"});
  QMessageBox box(QMessageBox::Information, QStringLiteral("About Quorvel"), AboutText(shown),
                  QMessageBox::Ok, window_);
  // Plain text, so that names or licences containing markup characters are shown literally.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace quorvel::qt
