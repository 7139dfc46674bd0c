#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quorvel {

// A menu entry; a top-level menu is a MenuItem with Items. Items are owned by
// the form that declares them, the tree only points at them.
class MenuItem {
 public:
  explicit MenuItem(std::string name) : Name(std::move(name)) {}
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  std::string Name;
  std::string Caption;  // "-" is a separator; '&' marks the accelerator
  std::string ShortCut;  // e.g. "Ctrl+N", "F3"; empty for none
  std::vector<std::string> SecondaryShortCuts;  // also act, but the menu shows only ShortCut
  bool Enabled = true;  // a disabled item is shown greyed and cannot be chosen
  int Tag = 0;
  int GroupIndex = 0;
  bool RadioItem = false;
  std::function<void(MenuItem&)> OnClick;

  bool IsSeparator() const { return Caption == "-"; }
  bool Checked() const { return checked_; }
  // Checking a radio item unchecks the items of its group under the same parent.
  void SetChecked(bool checked);

  MenuItem& Add(MenuItem& child);
  MenuItem* Parent() const { return parent_; }
  const std::vector<MenuItem*>& Items() const { return items_; }

 private:
  bool checked_ = false;
  MenuItem* parent_ = nullptr;
  std::vector<MenuItem*> items_;
};

}  // namespace quorvel
