# velmorand_embed(<target> <symbol> <file>): links the file's bytes into <target>; the code reads them through
# `std::span<const unsigned char> vel::embedded::<symbol>()`. The bytes come in with the assembler's .incbin,
# so large files cost nothing at configure time and the program never needs the file at run time.
function(velmorand_embed target symbol file)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "embedded file ${file} is missing; run scripts/setup")
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp)
  file(CONFIGURE OUTPUT ${out} CONTENT [=[
#include <cstddef>
#include <span>
__asm__(".section .rodata\n"
        ".balign 16\n"
        "vel_embedded_@symbol@_begin:\n"
        ".incbin \"@file@\"\n"
        "vel_embedded_@symbol@_end:\n"
        ".byte 0\n"
        ".previous\n");
extern "C" const unsigned char vel_embedded_@symbol@_begin[] __asm__("vel_embedded_@symbol@_begin");
extern "C" const unsigned char vel_embedded_@symbol@_end[] __asm__("vel_embedded_@symbol@_end");
namespace vel::embedded {
std::span<const unsigned char> @symbol@() {
  return {vel_embedded_@symbol@_begin, static_cast<std::size_t>(vel_embedded_@symbol@_end - vel_embedded_@symbol@_begin)};
}
}  // namespace vel::embedded
]=] @ONLY)
  target_sources(${target} PRIVATE ${out})
  set_source_files_properties(${out} PROPERTIES OBJECT_DEPENDS ${file} SKIP_PRECOMPILE_HEADERS ON)
endfunction()
