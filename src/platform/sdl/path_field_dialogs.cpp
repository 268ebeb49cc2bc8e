/*
 * Asks for a path in the program's own window and returns once the user has answered. The public
 * methods differ only in heading and starting text; ask() does the work. It runs a frame loop in a
 * second ImGui context that shares the font atlas, window and GL context with the program's, then
 * makes the outer context current again and requeues the input that belongs to the program. An
 * empty result means cancelled; a chosen path is returned as typed, without a look at the disk.
 */
#include "platform/sdl/path_field_dialogs.hpp"

#include <SDL_opengl.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include "platform/sdl/frame_input.hpp"
#include "ui/text_field_undo.hpp"

namespace vel {

namespace {

// Label "Text" with extensions "a" and "b" gives "Text (*.a, *.b)"; without extensions the
// brackets stay empty.
std::string filter_text(const FileFilter& filter) {
  std::string text = filter.label + " (";
  for (std::size_t i = 0; i < filter.extensions.size(); ++i) {
    text += (i == 0 ? "*." : ", *.") + filter.extensions[i];
  }
  return text + ")";
}

enum class Answer { None, Chosen, Cancelled };

Answer draw_path_field(const std::string& heading, std::string& text, bool first_frame) {
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(viewport->WorkPos);
  ImGui::SetNextWindowSize(viewport->WorkSize);
  ImGui::Begin("pad-invoeren", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
  ImGui::TextUnformatted(heading.c_str());
  ImGui::SetNextItemWidth(-1.0f);
  // Asked once only: repeated every frame, it would keep pulling the focus back from the buttons.
  if (first_frame) ImGui::SetKeyboardFocusHere();
  bool entered = ImGui::InputText("##pad", &text, ImGuiInputTextFlags_EnterReturnsTrue);
  Answer answer = Answer::None;
  // An empty field cannot be chosen, so OK and Enter then leave the dialog open. The cancel check
  // comes later and wins when both happen in one frame.
  if ((ImGui::Button("OK") || entered) && !text.empty()) answer = Answer::Chosen;
  ImGui::SameLine();
  if (ImGui::Button("Annuleren") || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) {
    answer = Answer::Cancelled;
  }
  ImGui::End();
  return answer;
}

}  // namespace

std::optional<std::filesystem::path> PathFieldDialogs::ask(const std::string& heading, std::string text) {
  ImGuiContext* outer = ImGui::GetCurrentContext();
  ImTextureID outer_texture = fonts_->TexID;
  ImGuiContext* inner = ImGui::CreateContext(fonts_);
  ImGui::SetCurrentContext(inner);
  // Without a file name ImGui neither loads nor saves window settings for this short-lived
  // context.
  ImGui::GetIO().IniFilename = nullptr;
  ImGui_ImplSDL2_InitForOpenGL(window_, SDL_GL_GetCurrentContext());
  ImGui_ImplOpenGL3_Init(glsl_version_);

  // The dialog takes its input as the program's frames do, touch included; releases of presses from before it
  // go back to the program's queue afterwards, so that no key or button stays held there.
  EarlierPressReleases<SDL_Event> releases;
  FrameInput input(window_, &releases);
  Answer answer = Answer::None;
  bool quit = false;
  for (bool first = true; answer == Answer::None; first = false) {
    for (const SDL_Event& event : input.next(0)) {
      ImGui_ImplSDL2_ProcessEvent(&event);
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
        answer = Answer::Cancelled;
    }
    // take_quit() clears the request, so it is remembered here until it can be queued again after
    // the loop.
    if (input.take_quit()) quit = true;
    if (quit) answer = Answer::Cancelled;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    input.take_touch();
    ImGui::NewFrame();
    drop_undo_of_released_text_field();
    // Once cancelled, the field is skipped, as its answer would overwrite the cancellation. The
    // frame is still rendered, so that NewFrame keeps its matching Render.
    if (answer == Answer::None) answer = draw_path_field(heading, text, first);
    ImGui::Render();
    const ImGuiIO& io = ImGui::GetIO();
    glViewport(0, 0, static_cast<int>(io.DisplaySize.x * io.DisplayFramebufferScale.x),
               static_cast<int>(io.DisplaySize.y * io.DisplayFramebufferScale.y));
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    SDL_GL_SwapWindow(window_);
  }

  // The backends work on the current context, so they shut down while the inner one is still
  // current and alive.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(inner);
  // The second context built its own texture of the shared atlas and dropped it again.
  fonts_->SetTexID(outer_texture);
  ImGui::SetCurrentContext(outer);
  // Queued only now: during the loop above, the dialog would have polled these events itself.
  for (SDL_Event release : releases.releases()) SDL_PushEvent(&release);
  if (quit) {
    // A quit request belongs to the program's own loop.
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
  }
  if (answer != Answer::Chosen) return std::nullopt;
  return std::filesystem::path(text);
}

std::optional<std::filesystem::path> PathFieldDialogs::open_file(const FileFilter& filter) {
  return ask("Openen: pad van een " + filter_text(filter), "");
}

std::optional<std::filesystem::path> PathFieldDialogs::save_file(
    const FileFilter& filter, const std::string& suggested_name,
    const std::optional<std::filesystem::path>& start_folder) {
  // Folder "/tmp" and name "plan" start the field as "/tmp/plan". Without a folder the bare name
  // is a relative path, which the system resolves against the working directory.
  std::string text = start_folder ? (*start_folder / suggested_name).string() : suggested_name;
  return ask("Opslaan als " + filter_text(filter), text);
}

std::optional<std::filesystem::path> PathFieldDialogs::pick_folder(
    const std::string& title, const std::optional<std::filesystem::path>& start_folder) {
  return ask(title, start_folder ? start_folder->string() : "");
}

}  // namespace vel
