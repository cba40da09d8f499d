/*
 * Checks the mapping between Qt key events and legacy key numbers in both directions: virtual key
 * codes, the shift mask and KeyPress character codes. It also checks that key strokes built from a
 * code or from a character map back to it. Each table row holds one key, its modifiers and the
 * number expected, and a failure prints the key involved.
 */
#include "platform/ui/KeyCodes.h"

#include <gtest/gtest.h>

using namespace ui;

TEST(KeyCodes, QtKeysMapToLegacyCodes) {
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers mods;
        int code;
    };
    // Keypad keys carry KeypadModifier and get codes of their own: keypad 5 gives 101 against 53
    // for the main 5, and keypad plus and minus give 107 and 109. The main row gives 187, 189,
    // 190, 191 and 219, and Shift+Asterisk gives 56, a code within the digit range.
    const Case cases[] = {
        {Qt::Key_F1, Qt::NoModifier, 112},      {Qt::Key_F2, Qt::NoModifier, 113},
        {Qt::Key_F8, Qt::NoModifier, 119},      {Qt::Key_F11, Qt::NoModifier, 122},
        {Qt::Key_F12, Qt::NoModifier, 123},     {Qt::Key_Delete, Qt::NoModifier, 46},
        {Qt::Key_Insert, Qt::NoModifier, 45},   {Qt::Key_Return, Qt::NoModifier, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, 13}, {Qt::Key_Escape, Qt::NoModifier, 27},
        {Qt::Key_Left, Qt::NoModifier, 37},     {Qt::Key_Up, Qt::NoModifier, 38},
        {Qt::Key_Right, Qt::NoModifier, 39},    {Qt::Key_Down, Qt::NoModifier, 40},
        {Qt::Key_Home, Qt::NoModifier, 36},     {Qt::Key_End, Qt::NoModifier, 35},
        {Qt::Key_PageUp, Qt::NoModifier, 33},   {Qt::Key_PageDown, Qt::NoModifier, 34},
        {Qt::Key_Backspace, Qt::NoModifier, 8}, {Qt::Key_Tab, Qt::NoModifier, 9},
        {Qt::Key_Space, Qt::NoModifier, 32},    {Qt::Key_A, Qt::NoModifier, 65},
        {Qt::Key_Z, Qt::ShiftModifier, 90},     {Qt::Key_5, Qt::NoModifier, 53},
        {Qt::Key_5, Qt::KeypadModifier, 101},   {Qt::Key_Plus, Qt::KeypadModifier, 107},
        {Qt::Key_Minus, Qt::KeypadModifier, 109}, {Qt::Key_Asterisk, Qt::KeypadModifier, 106},
        {Qt::Key_Slash, Qt::KeypadModifier, 111}, {Qt::Key_Period, Qt::KeypadModifier, 110},
        {Qt::Key_Period, Qt::NoModifier, 190},  {Qt::Key_Minus, Qt::NoModifier, 189},
        {Qt::Key_Plus, Qt::ShiftModifier, 187}, {Qt::Key_Asterisk, Qt::ShiftModifier, 56},
        {Qt::Key_BracketLeft, Qt::NoModifier, 219}, {Qt::Key_Slash, Qt::NoModifier, 191},
        {Qt::Key_Shift, Qt::ShiftModifier, 16}, {Qt::Key_Control, Qt::ControlModifier, 17},
        {Qt::Key_unknown, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(legacyKeyCode(c.qtKey, c.mods), c.code) << std::hex << c.qtKey;
}

TEST(KeyCodes, ShiftMask) {
    EXPECT_EQ(legacyShift(Qt::NoModifier), 0);
    EXPECT_EQ(legacyShift(Qt::ShiftModifier), 1);
    EXPECT_EQ(legacyShift(Qt::ControlModifier), 2);
    EXPECT_EQ(legacyShift(Qt::AltModifier), 4);
    // KeypadModifier adds nothing to the mask, while Shift, Ctrl and Alt add 1, 2 and 4, so all
    // three together give 7.
    EXPECT_EQ(legacyShift(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier), 7);
}

TEST(KeyCodes, CharacterCodesForKeyPress) {
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers mods;
        const char* text;
        int ascii;
    };
    // With no event text, the character comes from the key and Shift: A gives 97 and Shift+W gives
    // 87. Ctrl+letter gives its control code and Ctrl+Return gives 10, while Alt+X and Ctrl+1 give
    // 0.
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, "a", 97},        {Qt::Key_A, Qt::ShiftModifier, "A", 65},
        {Qt::Key_A, Qt::NoModifier, "", 97},         // sent without a text
        {Qt::Key_W, Qt::ShiftModifier, "", 87},
        {Qt::Key_C, Qt::ControlModifier, "\x03", 3}, {Qt::Key_V, Qt::ControlModifier, "", 22},
        {Qt::Key_L, Qt::ControlModifier, "", 12},    {Qt::Key_R, Qt::ControlModifier, "", 18},
        {Qt::Key_Return, Qt::NoModifier, "\r", 13},  {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13},
        {Qt::Key_Return, Qt::ControlModifier, "\r", 10},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27}, {Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", 0}, {Qt::Key_F2, Qt::NoModifier, "", 0},
        {Qt::Key_Down, Qt::NoModifier, "", 0},       {Qt::Key_Plus, Qt::ShiftModifier, "+", 43},
        {Qt::Key_Asterisk, Qt::KeypadModifier, "*", 42}, {Qt::Key_Period, Qt::NoModifier, ".", 46},
        {Qt::Key_BracketLeft, Qt::NoModifier, "[", 91}, {Qt::Key_5, Qt::KeypadModifier, "5", 53},
        {Qt::Key_X, Qt::AltModifier, "x", 0},        {Qt::Key_1, Qt::ControlModifier, "1", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(legacyKeyAscii(c.qtKey, c.mods, QString::fromLatin1(c.text)), c.ascii) << c.text << " " << c.qtKey;
}

TEST(KeyCodes, KeysSentFromCodeComeBackAsTheSameCodes) {
    // The codes include the keypad range 96 to 111, function keys and main-row punctuation such as
    // 186 and 222. Each must survive qtKeyStroke followed by legacyKeyCode and legacyShift under
    // masks 0, 1 and 2.
    const int codes[] = {8, 9, 13, 27, 32, 33, 34, 35, 36, 37, 38, 39, 40, 45, 46, 48, 57, 65, 90,
                         96, 105, 106, 107, 109, 110, 111, 112, 119, 123, 186, 187, 189, 190, 219, 222};
    for (int code : codes)
        for (int shift : {0, 1, 2}) {
            const QtKeyStroke s = qtKeyStroke(code, shift);
            EXPECT_EQ(legacyKeyCode(s.key, s.modifiers), code) << code << " shift " << shift;
            EXPECT_EQ(legacyShift(s.modifiers), shift) << code;
        }
    EXPECT_EQ(qtKeyStroke(65, 0).text, QStringLiteral("a"));
    EXPECT_EQ(qtKeyStroke(65, 1).text, QStringLiteral("A"));
    // Code 67 with mask 2, Ctrl+C built from code, types control code 3 into KeyPress.
    EXPECT_EQ(legacyKeyAscii(qtKeyStroke(67, 2).key, qtKeyStroke(67, 2).modifiers, qtKeyStroke(67, 2).text), 3);

    // Each character, including "!" and "\r", must type itself back through legacyKeyAscii and
    // must have a nonzero virtual key code.
    for (QChar ch : QStringLiteral("aZ09.+-*/[!\r")) {
        const QtKeyStroke s = qtKeyStrokeFor(ch);
        EXPECT_EQ(legacyKeyAscii(s.key, s.modifiers, s.text), ch.unicode()) << ch.toLatin1();
        EXPECT_NE(legacyKeyCode(s.key, s.modifiers), 0) << ch.toLatin1();
    }
    // A "+" typed from a character maps to the main-row code 187, not the keypad's 107.
    EXPECT_EQ(legacyKeyCode(qtKeyStrokeFor(QLatin1Char('+')).key, qtKeyStrokeFor(QLatin1Char('+')).modifiers), 187);
}
