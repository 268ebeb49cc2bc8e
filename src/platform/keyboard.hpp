#pragma once

namespace vel {

// Where the key that carries a letter on the user's keyboard layout sits in the GUI toolkit's key array, so
// that shortcuts follow the printed letters (Ctrl+Z on the key marked Z, on any layout).
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // letter: 'a' to 'z'.
  virtual int key_of_letter(char letter) const = 0;
};

// The US layout: the toolkit's key array is indexed by USB scan codes, whose letters run from 4 ('a') to 29
// ('z').
class UsKeyboard : public Keyboard {
 public:
  int key_of_letter(char letter) const override { return 4 + (letter - 'a'); }
};

}  // namespace vel
