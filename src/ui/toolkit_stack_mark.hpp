#pragma once

struct ImGuiWindow;
struct ImGuiTable;

namespace vel {

// A point in the frame's drawing to come back to when the work after it was cut short by an exception. The
// toolkit checks at the end of each window and of the frame that every window, table, tree node, group, id,
// colour, style, font and disabled block begun was ended, and ends the program when one was not: coming back
// ends, in order, what was begun since the mark, so that the frame goes on from where the mark was taken.
// Taking a mark allocates nothing.
class ToolkitStackMark {
 public:
  ToolkitStackMark();

  // Ends every window begun since the mark and, in the window of the mark, every table, tree node, group,
  // clip rectangle and pushed id, colour, style, font, focus scope, item flag and wrap width; forgets the
  // size, position and item settings set for a window or item that did not come. A text field being edited
  // that was drawn since the mark lets go of the keyboard and of its edit, which may hold a letter the
  // field's text never took.
  void unwind() const;

 private:
  ImGuiWindow* window_;
  ImGuiTable* table_;
  int window_depth_;
  int id_depth_;
  int tree_depth_;
  int wrap_depth_;
  int clip_depth_;
  int colour_depth_;
  int style_depth_;
  int font_depth_;
  int focus_scope_depth_;
  int group_depth_;
  int item_flag_depth_;
  int disabled_depth_;
  unsigned int active_alive_;  // the toolkit's id of the active item, once drawn in this frame
  bool within_drag_source_;
  bool within_drop_target_;
};

}  // namespace vel
