#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/services.hpp"
#include "platform/file_dialogs/file_dialogs.hpp"
#include "platform/keyboard.hpp"
#include "platform/system_clipboard.hpp"
#include "platform/window.hpp"

namespace vel::test {

// Records what the program asks of the window; a test raises a close request for the next frame.
class FakeWindow : public Window {
 public:
  bool close_requested() const override { return close_request; }
  void cancel_close() override { ++cancels; }
  void close() override { closed = true; }
  void set_title(const std::string& title) override { titles.push_back(title); }

  bool close_request = false;
  int cancels = 0;
  bool closed = false;
  std::vector<std::string> titles;
};

// One call of a file dialog.
struct DialogCall {
  std::string kind;  // "open", "save" or "folder"
  std::string filter_label;
  std::string suggested_name;
};

// Answers file dialogs from a queue (nothing, i.e. cancelled, when it runs dry) and records every call.
class FakeFileDialogs : public FileDialogs {
 public:
  std::optional<std::filesystem::path> open_file(const FileFilter& filter) override {
    calls.push_back({"open", filter.label, ""});
    return next();
  }
  std::optional<std::filesystem::path> save_file(const FileFilter& filter, const std::string& suggested_name,
                                                 const std::optional<std::filesystem::path>&) override {
    calls.push_back({"save", filter.label, suggested_name});
    return next();
  }
  std::optional<std::filesystem::path> pick_folder(const std::string& title,
                                                   const std::optional<std::filesystem::path>&) override {
    calls.push_back({"folder", title, ""});
    return next();
  }

  std::deque<std::optional<std::filesystem::path>> answers;
  std::vector<DialogCall> calls;

 private:
  std::optional<std::filesystem::path> next() {
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

class FakeClipboard : public SystemClipboard {
 public:
  std::string text() const override { return content; }
  void set_text(const std::string& text) override { content = text; }
  std::string content;
};

// All fakes together, handed to the program as its services.
struct FakePlatform {
  FakeWindow window;
  FakeFileDialogs dialogs;
  FakeClipboard clipboard;
  UsKeyboard keyboard;
  TouchFrame touch;
  Services services() { return {window, dialogs, clipboard, keyboard, touch}; }
};

}  // namespace vel::test
