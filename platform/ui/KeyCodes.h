#pragma once
// Key codes as the legacy key events carried them: KeyDown and KeyUp get a
// virtual key code and a shift mask, KeyPress the character code. The grid and
// the windows' key handlers work with these numbers; the functions here turn
// Qt key events into them and back, with no widget involved.
#include <QString>
#include <Qt>

namespace ui {

namespace key {
constexpr int Back = 8, Tab = 9, Clear = 12, Return = 13, Shift = 16, Control = 17, Menu = 18,
              Pause = 19, Capital = 20, Escape = 27, Space = 32, PageUp = 33, PageDown = 34,
              End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Print = 44,
              Insert = 45, Delete = 46;
constexpr int F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119,
              F9 = 120, F10 = 121, F11 = 122, F12 = 123;
constexpr int Numpad0 = 96, Multiply = 106, Add = 107, Subtract = 109, Decimal = 110, Divide = 111;
// Character codes of KeyPress besides the printable ones: Back, Tab, Return and
// Escape above, and the line feed that Ctrl+Enter types.
constexpr int LineFeed = 10;
// The control codes Ctrl+letter types into KeyPress (Ctrl+A 1 ... Ctrl+Z 26)
// that the windows answer.
constexpr int CtrlA = 1, CtrlB = 2, CtrlC = 3, CtrlG = 7, CtrlL = 12, CtrlR = 18, CtrlV = 22, CtrlX = 24,
              CtrlY = 25, CtrlZ = 26;
// Codes below Space are control codes; Space and above type a character.
// Shift mask bits of KeyDown and KeyUp.
constexpr int ShiftMask = 1, CtrlMask = 2, AltMask = 4;
} // namespace key

// Virtual key code of a Qt key (letters 65-90, digits 48-57, F1 112 ... F12 123,
// arrows 37-40 ...); 0 for a key that has none.
int legacyKeyCode(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Shift mask: 1 Shift, 2 Ctrl, 4 Alt.
int legacyShift(Qt::KeyboardModifiers modifiers);
// Character code a key press gives to KeyPress; 0 when it gives none (arrows,
// function keys, Delete, Alt combinations). Enter 13, Esc 27, Backspace 8,
// Tab 9, Ctrl+letter its control code (Ctrl+C 3, Ctrl+V 22).
int legacyKeyAscii(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

// The character a key typed into a text box gives its key filter: a
// printable character or Backspace (8); 0 for keys the filter leaves alone
// (movement, Delete, Tab, Enter, shortcuts such as paste).
int typedCharacter(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

// A Qt key event equivalent to a legacy key code and shift mask (for keys sent
// from code): the key, its modifiers and the text it types.
struct QtKeyStroke {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
};
QtKeyStroke qtKeyStroke(int keyCode, int shift = 0);
// The key stroke that types one character ("a", "A", "5", "+", "\r").
QtKeyStroke qtKeyStrokeFor(QChar ch);

} // namespace ui
