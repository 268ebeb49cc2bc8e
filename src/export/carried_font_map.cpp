/*
 * Builds a Pango font map on a Fontconfig configuration of its own, which holds just the font
 * embedded in the program, and makes it the calling thread's default. Fontconfig takes a font by
 * path, so the embedded bytes first go into an anonymous memory file. The outcome of that step is
 * kept for the process and that of the font map for each thread, failures included, so a failed
 * step is not tried again.
 */
#include "export/carried_font_map.hpp"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/system_reason.hpp"
#include "ui/embedded.hpp"

namespace vel {

namespace {

// The carried font as a file that lives in memory as long as the process, named by its descriptor.
Result<std::string> make_font_file() {
  const int fd = ::memfd_create("Ubuntu-L.ttf", MFD_CLOEXEC);
  if (fd < 0) return Result<std::string>::failure(system_reason(errno));
  auto bytes = embedded::ubuntu_light_ttf();
  // A write may take fewer bytes than it is given, so the loop goes on with the rest; an
  // interrupted write is repeated.
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Kept before the close, which may overwrite errno.
      const int error = errno;
      ::close(fd);
      return Result<std::string>::failure(system_reason(error));
    }
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  // The descriptor stays open on purpose, because the path leads to the font only while it is.
  return "/proc/self/fd/" + std::to_string(fd);
}

const Result<std::string>& font_file() {
  static const Result<std::string> file = make_font_file();
  return file;
}

Status install_font_map() {
  const auto& file = font_file();
  if (!file) return fail("het lettertype kan niet geladen worden: " + file.error());
  FcConfig* config = FcConfigCreate();
  if (!config || !FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file->c_str()))) {
    if (config) FcConfigDestroy(config);
    return fail("het lettertype kan niet geladen worden");
  }
  PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  if (!map) {
    FcConfigDestroy(config);
    return fail("het lettertype kan niet geladen worden");
  }
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);  // takes its own reference
  FcConfigDestroy(config);
  pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(map));  // likewise
  g_object_unref(map);
  return ok_status();
}

}  // namespace

Status use_carried_font_map() {
  thread_local const Status installed = install_font_map();
  return installed;
}

}  // namespace vel
