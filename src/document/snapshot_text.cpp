/*
 * Gives up a snapshot's buffer for reuse when this copy alone holds it, and supplies one shared
 * empty string.
 */
#include "document/snapshot_text.hpp"

#include <utility>

namespace vel {

std::string SnapshotText::release() && {
  std::shared_ptr<std::string> text = std::move(text_);
  if (!text || text.use_count() != 1) return {};
  return std::move(*text);
}

const std::string& SnapshotText::empty_text() {
  static const std::string empty;
  return empty;
}

}  // namespace vel
