#pragma once

#include <filesystem>
#include <string_view>

#include "model/result.hpp"

namespace vel {

// Writes a whole file of the user's so that a failure leaves the old file as it was. The bytes go to a new
// file beside the target, which then replaces the target in one rename; a link is followed to the file it
// names. A file the user may not write is refused, even where the folder would allow the rename. When the
// folder takes no new file but the file itself may be written, the file is written in place and flushed,
// and its old bytes are put back when that fails. The failure carries the system's reason.
Status write_file_safely(const std::filesystem::path& path, std::string_view bytes);

}  // namespace vel
