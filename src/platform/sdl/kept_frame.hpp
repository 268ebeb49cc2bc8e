#pragma once

#include <SDL.h>
#include <SDL_opengl.h>

namespace vel {

// The grey behind everything the window draws.
inline constexpr float kWindowBackground = 0.12f;

// The window's last finished picture, shown again while a file dialog of another process keeps the frame
// waiting: uncovered or resized parts of the window are painted instead of left as they were. Input to the
// window is dropped meanwhile, releases excepted, so that nothing reaches the waiting frame afterwards and no
// key or button stays held.
class KeptFrame {
 public:
  explicit KeptFrame(SDL_Window* window) : window_(window) {}
  ~KeptFrame();
  KeptFrame(const KeptFrame&) = delete;
  KeptFrame& operator=(const KeptFrame&) = delete;

  // Copies the finished frame before it is shown (a copy on the graphics side, of the window's size).
  void keep();
  // Called while a dialog waits: shows the kept frame again.
  void show_again();

 private:
  bool ready();

  SDL_Window* window_;
  bool functions_loaded_ = false;
  bool usable_ = false;
  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
  int width_ = 0;
  int height_ = 0;
  PFNGLGENFRAMEBUFFERSPROC gen_framebuffers_ = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC delete_framebuffers_ = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bind_framebuffer_ = nullptr;
  PFNGLFRAMEBUFFERTEXTURE2DPROC framebuffer_texture_ = nullptr;
  PFNGLBLITFRAMEBUFFERPROC blit_framebuffer_ = nullptr;
};

}  // namespace vel
