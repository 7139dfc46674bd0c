/*
 * Keeps one top-level window that lists help sections as a three-column tree: a bold heading row
 * spanning all columns per section, with one row below it per key, menu caption and word-wrapped
 * description. ShowSections clears and refills the tree on each call, places the window beside its
 * owner only the first time, and then shows and raises it. AboutText separately builds the About
 * box's plain text.
 */
#include "qt/help_window.h"

#include "qt/beside_owner.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace quorvel::qt {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A description broken into lines of at most about `width` characters at
// spaces: a line of the list grows to hold them, where the view's own word
// wrap would cut them off at one line's height.
QString Wrapped(const std::string& text, qsizetype width = 72) {
  QString wrapped;
  qsizetype lineLength = 0;
  for (const QString& word : Text(text).split(QLatin1Char(' '))) {
    // The first word never breaks a line. Example with width 72: lineLength 70 plus a space and a
    // 3-character word gives 74, so a newline comes first. A word longer than the width gets a
    // line to itself and is not cut.
    if (lineLength > 0 && lineLength + 1 + word.size() > width) {
      wrapped += QLatin1Char('\n');
      lineLength = 0;
    } else if (lineLength > 0) {
      wrapped += QLatin1Char(' ');
      ++lineLength;
    }
    wrapped += word;
    lineLength += word.size();
  }
  return wrapped;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window), tree_(new QTreeWidget(this)) {
  setObjectName(QStringLiteral("KeysAndMouse"));
  setWindowTitle(QStringLiteral("Keys and mouse"));
  // Closing only hides the window, so the same widget and tree_ are reused by the next
  // ShowSections.
  setAttribute(Qt::WA_DeleteOnClose, false);
  tree_->setColumnCount(3);
  tree_->setHeaderLabels({QStringLiteral("Key or button"), QStringLiteral("Menu"),
                          QStringLiteral("What it does")});
  tree_->setRootIsDecorated(false);
  tree_->setSelectionMode(QAbstractItemView::NoSelection);
  tree_->setTextElideMode(Qt::ElideNone);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tree_);
  resize(820, 600);
}

void HelpWindow::ShowSections(const std::vector<HelpSection>& sections) {
  tree_->clear();
  for (const HelpSection& section : sections) {
    auto* heading = new QTreeWidgetItem(tree_, {Text(section.title)});
    heading->setFirstColumnSpanned(true);
    QFont bold = heading->font(0);
    bold.setBold(true);
    heading->setFont(0, bold);
    for (const HelpLine& line : section.lines) {
      new QTreeWidgetItem(heading,
                          {Text(line.input), Text(line.caption), Wrapped(line.description)});
    }
  }
  tree_->expandAll();
  // A little below and right of the editor's corner.
  if (!placed_) PlaceBesideOwner(*this, QPoint(32, 32));
  // Set after the first placement, so a later call does not move a window the user has dragged
  // elsewhere.
  placed_ = true;
  // Only the key and menu columns are fitted; the description column already holds its own line
  // breaks from Wrapped.
  for (int column = 0; column < 2; ++column) tree_->resizeColumnToContents(column);
  show();
  raise();
  activateWindow();
}

QString AboutText(const AboutInfo& about) {
  QString text = QStringLiteral("%1 %2\nReleased under the %3 licence.\n\nRuns with:")
                     .arg(Text(about.program), Text(about.version), Text(about.licence));
  // Each library adds one line of the form "name version (licence)" after "Runs with:".
  for (const LibraryInfo& library : about.libraries) {
    text += QStringLiteral("\n%1 %2 (%3)")
                .arg(Text(library.name), Text(library.version), Text(library.licence));
  }
  return text;
}

}  // namespace quorvel::qt
