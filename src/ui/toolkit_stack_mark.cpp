#include "ui/toolkit_stack_mark.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <climits>

namespace vel {

namespace {

// What a window is brought back to before it ends, or the window of a mark before the frame goes on.
struct StackDepths {
  int id = 1;
  int tree = 0;
  int wrap = 0;
  int clip = 0;
  int colour = 0;
  int style = 0;
  int font = 0;
  int focus_scope = 0;
  int group = 0;
  int item_flag = 0;
  int disabled = 0;
};

// Whether the innermost table was begun in the current window, as its outer or its inner window.
bool table_of_current_window(const ImGuiContext& g, const ImGuiTable* kept) {
  const ImGuiTable* table = g.CurrentTable;
  return table != nullptr && table != kept &&
         (table->OuterWindow == g.CurrentWindow || table->InnerWindow == g.CurrentWindow);
}

// Pops what the current window holds beyond the depths, innermost kinds first.
void pop_to(ImGuiContext& g, const StackDepths& depths) {
  ImGuiWindow* window = g.CurrentWindow;
  while (window->DC.TreeDepth > depths.tree) ImGui::TreePop();
  while (g.GroupStack.Size > depths.group) ImGui::EndGroup();
  while (window->IDStack.Size > depths.id) ImGui::PopID();
  while (window->DC.TextWrapPosStack.Size > depths.wrap) ImGui::PopTextWrapPos();
  while (window->DrawList->_ClipRectStack.Size > depths.clip) ImGui::PopClipRect();
  while (g.DisabledStackSize > depths.disabled) ImGui::EndDisabled();
  while (g.ItemFlagsStack.Size > depths.item_flag) ImGui::PopItemFlag();
  while (g.ColorStack.Size > depths.colour) ImGui::PopStyleColor();
  while (g.StyleVarStack.Size > depths.style) ImGui::PopStyleVar();
  while (g.FontStack.Size > depths.font) ImGui::PopFont();
  while (g.FocusScopeStack.Size > depths.focus_scope) ImGui::PopFocusScope();
}

// The depths the current window began with: everything pushed inside it is popped before it ends.
StackDepths begin_depths(const ImGuiContext& g) {
  const ImGuiStackSizes& sizes = g.CurrentWindowStack.back().StackSizesOnBegin;
  StackDepths depths;
  depths.id = sizes.SizeOfIDStack;
  // A window that ends takes its clip rectangles with it.
  depths.clip = INT_MAX;
  depths.colour = sizes.SizeOfColorStack;
  depths.style = sizes.SizeOfStyleVarStack;
  depths.font = sizes.SizeOfFontStack;
  depths.focus_scope = sizes.SizeOfFocusScopeStack;
  depths.group = sizes.SizeOfGroupStack;
  depths.item_flag = sizes.SizeOfItemFlagsStack;
  depths.disabled = sizes.SizeOfDisabledStack;
  return depths;
}

// Ends the tables begun in the current window but `kept`, innermost first. A table that scrolls ends the
// child window holding its rows, so what was pushed inside that window goes first; and a table ends with its
// own id on top of the ids of the window holding its rows.
void end_tables(ImGuiContext& g, const ImGuiTable* kept) {
  while (table_of_current_window(g, kept)) {
    ImGuiTable* table = g.CurrentTable;
    ImGuiWindow* inner = table->InnerWindow;
    if (inner != table->OuterWindow && g.CurrentWindow == inner) {
      StackDepths depths = begin_depths(g);
      depths.id = INT_MAX;
      pop_to(g, depths);
    }
    const ImGuiID own = table->ID + static_cast<ImGuiID>(table->InstanceCurrent);
    while (inner->IDStack.Size > 1 && inner->IDStack.back() != own) ImGui::PopID();
    ImGui::EndTable();
  }
}

}  // namespace

ToolkitStackMark::ToolkitStackMark() {
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  ImGuiWindow* window = g.CurrentWindow;
  window_ = window;
  table_ = g.CurrentTable;
  window_depth_ = g.CurrentWindowStack.Size;
  id_depth_ = window->IDStack.Size;
  tree_depth_ = window->DC.TreeDepth;
  wrap_depth_ = window->DC.TextWrapPosStack.Size;
  clip_depth_ = window->DrawList->_ClipRectStack.Size;
  colour_depth_ = g.ColorStack.Size;
  style_depth_ = g.StyleVarStack.Size;
  font_depth_ = g.FontStack.Size;
  focus_scope_depth_ = g.FocusScopeStack.Size;
  group_depth_ = g.GroupStack.Size;
  item_flag_depth_ = g.ItemFlagsStack.Size;
  disabled_depth_ = g.DisabledStackSize;
  within_drag_source_ = g.DragDropWithinSource;
  within_drop_target_ = g.DragDropWithinTarget;
  active_alive_ = g.ActiveIdIsAlive;
}

void ToolkitStackMark::unwind() const {
  ImGuiContext& g = *ImGui::GetCurrentContext();
  for (;;) {
    end_tables(g, table_);
    if (g.CurrentWindowStack.Size <= window_depth_) break;
    pop_to(g, begin_depths(g));
    if (g.CurrentWindow->Flags & ImGuiWindowFlags_ChildWindow) {
      ImGui::EndChild();
    } else {
      ImGui::End();
    }
  }
  pop_to(g, StackDepths{id_depth_, tree_depth_, wrap_depth_, clip_depth_, colour_depth_, style_depth_,
                        font_depth_, focus_scope_depth_, group_depth_, item_flag_depth_, disabled_depth_});
  g.NextWindowData.ClearFlags();
  g.NextItemData.ClearFlags();
  g.DragDropWithinSource = within_drag_source_;
  g.DragDropWithinTarget = within_drop_target_;
  // A text field drawn in the step may have been cut short halfway through taking an edit: it lets go of the
  // keyboard and of its edit, so that its next edit begins on the text it is given.
  if (g.ActiveIdIsAlive != active_alive_ && g.ActiveIdIsAlive != 0 && g.ActiveIdIsAlive == g.ActiveId &&
      g.InputTextState.ID == g.ActiveId) {
    ImGui::ClearActiveID();
    g.InputTextState.ClearFreeMemory();
    g.InputTextState.ID = 0;
  }
  IM_ASSERT(g.CurrentWindow == window_);
}

}  // namespace vel
