/*
 * Keeps the menu tree's parent links and each radio group's single check.
 */
#include "platform/menu.h"

namespace quorvel {

void MenuItem::SetChecked(bool checked) {
  checked_ = checked;
  // Unchecking, a plain item or an item without a parent touches no sibling. Siblings are cleared
  // directly, not through SetChecked.
  if (!checked || !RadioItem || parent_ == nullptr) return;
  for (MenuItem* sibling : parent_->items_) {
    if (sibling != this && sibling->RadioItem && sibling->GroupIndex == GroupIndex) {
      sibling->checked_ = false;
    }
  }
}

MenuItem& MenuItem::Add(MenuItem& child) {
  child.parent_ = this;
  items_.push_back(&child);
  return child;
}

}  // namespace quorvel
