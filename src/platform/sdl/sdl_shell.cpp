#include "platform/sdl/sdl_shell.hpp"

#include <SDL.h>
#include <SDL_opengl.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/file_dialogs/desktop_file_dialogs.hpp"
#include "platform/file_key_value_store.hpp"
#include "platform/file_size_signal.hpp"
#include "platform/fonts.hpp"
#include "platform/sdl/frame_input.hpp"
#include "platform/sdl/kept_frame.hpp"
#include "platform/sdl/path_field_dialogs.hpp"
#include "platform/sdl/sdl_services.hpp"

namespace vel {

namespace {

constexpr const char* kGlslVersion = "#version 130";
constexpr const char* kStorageFile = "opslag.json";
constexpr const char* kWidgetMemoryFile = "widgets.ini";
// After input the loop draws freely for this many frames (animations, the snapshot countdown); then it waits.
constexpr int kBusyFrames = 12;
constexpr Uint32 kIdleWaitMs = 250;
constexpr Uint32 kMinFrameMs = 16;

int fail_with(const char* what) {
  std::fprintf(stderr, "velmorand: %s: %s\n", what, SDL_GetError());
  SDL_Quit();
  return 1;
}

void set_window_icon(SDL_Window* window, const IconImage& icon) {
  if (icon.rgba.empty()) return;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width, icon.height,
                                         32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

// The headless drivers draw nowhere: a window the user cannot see would hold a document hostage.
bool real_video_driver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  std::string_view name = driver;
  return name != "offscreen" && name != "dummy";
}

// The modifiers as they were at a key event: the toolkit's backend reads SDL's current state instead, which
// has already moved on when the whole chord arrived within one frame.
void take_modifiers(Uint16 mod) {
  ImGuiIO& io = ImGui::GetIO();
  io.KeyCtrl = (mod & KMOD_CTRL) != 0;
  io.KeyShift = (mod & KMOD_SHIFT) != 0;
  io.KeyAlt = (mod & KMOD_ALT) != 0;
  io.KeySuper = (mod & KMOD_GUI) != 0;
}

// While a button is held the pointer is captured, and the global pointer position the toolkit's backend then
// reads is not refreshed by every kind of pointer motion (a warped pointer leaves it where the press was);
// the window-relative position, kept by the motion events, always is.
void take_captured_pointer(SDL_Window* window) {
  int x = 0, y = 0;
  if (SDL_GetMouseState(&x, &y) == 0 || SDL_GetMouseFocus() != window) return;
  ImGui::GetIO().MousePos = ImVec2(static_cast<float>(x), static_cast<float>(y));
}

struct FrameLoop {
  SDL_Window* window;
  SdlWindow& services_window;
  Application& app;
  FileKeyValueStore* storage;
  KeptFrame& kept;
  TouchFrame& touch;
  FrameInput input{window};

  void store() {
    if (storage == nullptr) return;
    app.store_settings(*storage);
    if (Status saved = storage->save(); !saved) {
      std::fprintf(stderr, "velmorand: instellingen opslaan mislukt: %s\n", saved.error().c_str());
    }
  }

  void run() {
    int busy = kBusyFrames;
    Uint64 last_store = SDL_GetTicks64();
    for (;;) {
      Uint64 frame_start = SDL_GetTicks64();
      services_window.begin_frame();
      const std::vector<SDL_Event>& events = input.next(busy > 0 ? 0 : kIdleWaitMs);
      // A termination signal (logout, kill) asks to close like the window's close button, through the gate
      // for unsaved changes.
      if (input.take_quit()) services_window.request_close();
      if (!events.empty()) busy = kBusyFrames;
      for (const SDL_Event& event : events) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) take_modifiers(event.key.keysym.mod);
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
            event.window.windowID == SDL_GetWindowID(window)) {
          services_window.request_close();
        }
      }
      ImGui_ImplOpenGL3_NewFrame();
      ImGui_ImplSDL2_NewFrame();
      take_captured_pointer(window);
      touch = input.take_touch();
      ImGui::NewFrame();
      app.update_frame();
      ImGui::Render();
      const ImGuiIO& io = ImGui::GetIO();
      glViewport(0, 0, static_cast<int>(io.DisplaySize.x * io.DisplayFramebufferScale.x),
                 static_cast<int>(io.DisplaySize.y * io.DisplayFramebufferScale.y));
      glClearColor(kWindowBackground, kWindowBackground, kWindowBackground, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
      kept.keep();
      SDL_GL_SwapWindow(window);
      if (services_window.closing()) return store();
      if (SDL_GetTicks64() - last_store >= static_cast<Uint64>(kStoreIntervalSeconds * 1000)) {
        store();
        last_store = SDL_GetTicks64();
      }
      if (busy > 0) --busy;
      Uint64 spent = SDL_GetTicks64() - frame_start;
      if (spent < kMinFrameMs) SDL_Delay(static_cast<Uint32>(kMinFrameMs - spent));
    }
  }
};

}  // namespace

int run_shell(const ShellOptions& options, const std::optional<std::filesystem::path>& data_directory,
              const ApplicationCreator& create) {
  // The class and application id by which the desktop groups the window and finds its launcher.
  setenv("SDL_VIDEO_X11_WMCLASS", options.application_id.c_str(), 1);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.application_id.c_str(), 1);
  SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
  // A close request is the program's to grant or refuse.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // Touch reaches the toolkit through the program's own gestures (tap, drag, long touch, pinch).
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  ignore_file_size_signal();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0)
    return fail_with("SDL starten mislukt");
  if (!real_video_driver()) {
    std::fprintf(stderr, "velmorand: geen beeldscherm gevonden (X11 of Wayland)\n");
    SDL_Quit();
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                       options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) return fail_with("venster openen mislukt");
  set_window_icon(window, options.icon);
  SDL_GLContext gl = SDL_GL_CreateContext(window);
  if (gl == nullptr) {
    SDL_DestroyWindow(window);
    return fail_with("OpenGL starten mislukt");
  }
  SDL_GL_MakeCurrent(window, gl);
  SDL_GL_SetSwapInterval(1);

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  std::string widget_memory = data_directory ? (*data_directory / kWidgetMemoryFile).string() : std::string();
  io.IniFilename = data_directory ? widget_memory.c_str() : nullptr;
  add_fonts(*io.Fonts);
  ImGui_ImplSDL2_InitForOpenGL(window, gl);
  ImGui_ImplOpenGL3_Init(kGlslVersion);
  if (data_directory) {
    std::error_code error;
    std::filesystem::create_directories(*data_directory, error);
  }

  {
    SdlWindow services_window(window);
    SdlClipboard clipboard;
    SdlKeyboard keyboard;
    KeptFrame kept(window);
    auto dialogs = desktop_file_dialogs(std::make_unique<PathFieldDialogs>(window, io.Fonts, kGlslVersion),
                                        [&kept] { kept.show_again(); });
    std::optional<FileKeyValueStore> storage;
    if (data_directory) storage.emplace(*data_directory / kStorageFile);
    TouchFrame touch;
    ShellServices services{
        services_window, *dialogs, clipboard, keyboard, storage ? &*storage : nullptr, touch};
    std::unique_ptr<Application> app = create(services);
    FrameLoop{window, services_window, *app, storage ? &*storage : nullptr, kept, touch}.run();
  }

  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  SDL_GL_DeleteContext(gl);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace vel
