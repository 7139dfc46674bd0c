#pragma once

#include <QWidget>
#include <vector>

#include "platform/help.h"

class QTreeWidget;

namespace quorvel::qt {

// The window that lists every action of the editor: a tree of sections, each
// line the key or button, the menu caption and what it does. It stays beside
// the editor, which goes on taking input.
class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* owner);
  void ShowSections(const std::vector<HelpSection>& sections);
  QTreeWidget* Tree() const { return tree_; }

 private:
  QTreeWidget* tree_;
  bool placed_ = false;
};

// The About box's text: the program, its version and licence, and each library.
QString AboutText(const AboutInfo& about);

}  // namespace quorvel::qt
