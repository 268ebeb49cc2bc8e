/*
 * Copies the window's back buffer into a texture and blits it back on demand. keep() must run
 * after drawing and before the swap, since the swap leaves the back buffer undefined; show_again()
 * swaps by itself. Both, and the destructor, need the window's GL context current. The size fields
 * describe the texture and stay 0 until the first copy.
 */
#include "platform/sdl/kept_frame.hpp"

namespace vel {

namespace {

// Presses, motion, typing, gestures and drops; releases stay queued for the frame that resumes.
constexpr SDL_EventType kDroppedWhileWaiting[] = {
    SDL_KEYDOWN,    SDL_TEXTEDITING, SDL_TEXTINPUT,    SDL_MOUSEMOTION,  SDL_MOUSEBUTTONDOWN,
    SDL_MOUSEWHEEL, SDL_FINGERDOWN,  SDL_FINGERMOTION, SDL_MULTIGESTURE, SDL_DOLLARGESTURE,
    SDL_DROPFILE,   SDL_DROPTEXT,    SDL_DROPBEGIN,    SDL_DROPCOMPLETE};

template <class Function>
Function load(const char* name) {
  return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

}  // namespace

KeptFrame::~KeptFrame() {
  // A framebuffer exists only after ready() has succeeded, so the delete function is loaded here.
  if (framebuffer_ != 0) delete_framebuffers_(1, &framebuffer_);
  if (texture_ != 0) glDeleteTextures(1, &texture_);
}

bool KeptFrame::ready() {
  if (!functions_loaded_) {
    // Set before the outcome is known, so that a failed load is not tried again every frame.
    functions_loaded_ = true;
    gen_framebuffers_ = load<PFNGLGENFRAMEBUFFERSPROC>("glGenFramebuffers");
    delete_framebuffers_ = load<PFNGLDELETEFRAMEBUFFERSPROC>("glDeleteFramebuffers");
    bind_framebuffer_ = load<PFNGLBINDFRAMEBUFFERPROC>("glBindFramebuffer");
    framebuffer_texture_ = load<PFNGLFRAMEBUFFERTEXTURE2DPROC>("glFramebufferTexture2D");
    blit_framebuffer_ = load<PFNGLBLITFRAMEBUFFERPROC>("glBlitFramebuffer");
    usable_ = gen_framebuffers_ != nullptr && delete_framebuffers_ != nullptr &&
              bind_framebuffer_ != nullptr && framebuffer_texture_ != nullptr && blit_framebuffer_ != nullptr;
  }
  return usable_;
}

void KeptFrame::keep() {
  if (!ready()) return;
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  if (width <= 0 || height <= 0) return;
  if (texture_ == 0) glGenTextures(1, &texture_);
  if (framebuffer_ == 0) gen_framebuffers_(1, &framebuffer_);
  bind_framebuffer_(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // At an unchanged size the copy reuses the texture's storage; a new size allocates it anew and
  // attaches the texture to the framebuffer again.
  if (width == width_ && height == height_) {
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
  } else {
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 0, 0, width, height, 0);
    width_ = width;
    height_ = height;
    bind_framebuffer_(GL_READ_FRAMEBUFFER, framebuffer_);
    framebuffer_texture_(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    bind_framebuffer_(GL_READ_FRAMEBUFFER, 0);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
}

void KeptFrame::show_again() {
  // Pumping first brings the system's pending events into SDL's queue, where the flush can reach
  // them. This happens even when there is no picture to show.
  SDL_PumpEvents();
  for (SDL_EventType type : kDroppedWhileWaiting) SDL_FlushEvent(type);
  if (!ready() || width_ == 0) return;
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  bind_framebuffer_(GL_READ_FRAMEBUFFER, framebuffer_);
  bind_framebuffer_(GL_DRAW_FRAMEBUFFER, 0);
  glDrawBuffer(GL_BACK);
  glViewport(0, 0, width, height);
  glClearColor(kWindowBackground, kWindowBackground, kWindowBackground, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // The picture keeps its place at the window's top left corner when the window is resized.
  const int top = height - height_;
  // GL counts rows from the bottom, hence the shift: a picture 600 high in a window 700 high lands
  // on rows 100 to 700. In a window 500 high, top is -100 and the picture's lowest 100 rows are
  // clipped.
  blit_framebuffer_(0, 0, width_, height_, 0, top, width_, top + height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  bind_framebuffer_(GL_FRAMEBUFFER, 0);
  SDL_GL_SwapWindow(window_);
}

}  // namespace vel
