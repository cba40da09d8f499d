/*
 * Converts between Qt key events and legacy key codes, shift masks and typed character codes.
 * legacyKeyCode, legacyShift and legacyKeyAscii read incoming Qt events. qtKeyStroke and
 * qtKeyStrokeFor build a Qt key, modifiers and text from a legacy code or a character, for events
 * made from code. Both directions share the punctuation table and the shifted-digit string, so a
 * change to either affects both.
 */
#include "platform/ui/KeyCodes.h"

#include <array>

namespace ui {

namespace {

// Punctuation keys of the US layout: the key code and the two characters.
struct Oem {
    int code;
    char plain;
    char shifted;
};
// Searched linearly in both directions: by code when building strokes, and by either character
// when reading events.
constexpr std::array<Oem, 11> oemKeys{{{186, ';', ':'}, {187, '=', '+'}, {188, ',', '<'}, {189, '-', '_'},
                                       {190, '.', '>'}, {191, '/', '?'}, {192, '`', '~'}, {219, '[', '{'},
                                       {220, '\\', '|'}, {221, ']', '}'}, {222, '\'', '"'}}};
// Shifted digit keys: "!" is Shift+1 ...
constexpr char shiftedDigits[] = ")!@#$%^&*(";

const Oem* oemForChar(char ch) {
    for (const Oem& o : oemKeys)
        if (o.plain == ch || o.shifted == ch) return &o;
    return nullptr;
}

} // namespace

int legacyKeyCode(int k, Qt::KeyboardModifiers m) {
    const bool keypad = m.testFlag(Qt::KeypadModifier);
    // Qt's letter and digit keys use the ASCII numbers ('A' is Qt::Key_A). Keypad digits are
    // offset from Numpad0, and F keys from F1: Qt::Key_F5 gives key::F1 + 4.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;  // same numbers
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return keypad ? key::Numpad0 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return key::F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return key::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return key::Tab;
    case Qt::Key_Clear: return key::Clear;
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::Return;
    case Qt::Key_Shift: return key::Shift;
    case Qt::Key_Control: return key::Control;
    case Qt::Key_Alt: return key::Menu;
    case Qt::Key_Pause: return key::Pause;
    case Qt::Key_CapsLock: return key::Capital;
    case Qt::Key_Escape: return key::Escape;
    case Qt::Key_Space: return key::Space;
    case Qt::Key_PageUp: return key::PageUp;
    case Qt::Key_PageDown: return key::PageDown;
    case Qt::Key_End: return key::End;
    case Qt::Key_Home: return key::Home;
    case Qt::Key_Left: return key::Left;
    case Qt::Key_Up: return key::Up;
    case Qt::Key_Right: return key::Right;
    case Qt::Key_Down: return key::Down;
    case Qt::Key_Print: return key::Print;
    case Qt::Key_Insert: return key::Insert;
    case Qt::Key_Delete: return key::Delete;
    case Qt::Key_Meta: return 91;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: break;
    }
    // These operators count only with the keypad flag; the same keys on the main keyboard fall
    // through to the character search below.
    if (keypad) {
        switch (k) {
        case Qt::Key_Asterisk: return key::Multiply;
        case Qt::Key_Plus: return key::Add;
        case Qt::Key_Minus: return key::Subtract;
        case Qt::Key_Period:
        case Qt::Key_Comma: return key::Decimal;
        case Qt::Key_Slash: return key::Divide;
        default: break;
        }
    }
    // Qt reports a shifted symbol as its own key, so it is mapped back to the physical key: '!'
    // gives Qt::Key_0 + 1, which is '1', and ':' gives its punctuation-table code.
    if (k > 0x20 && k < 0x7F) {
        for (int d = 0; d < 10; ++d)
            if (shiftedDigits[d] == char(k)) return Qt::Key_0 + d;
        if (const Oem* o = oemForChar(char(k))) return o->code;
    }
    return 0;
}

// Meta and keypad flags are not included in the mask.
int legacyShift(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m.testFlag(Qt::ShiftModifier)) s |= key::ShiftMask;
    if (m.testFlag(Qt::ControlModifier)) s |= key::CtrlMask;
    if (m.testFlag(Qt::AltModifier)) s |= key::AltMask;
    return s;
}

int legacyKeyAscii(int k, Qt::KeyboardModifiers m, const QString& text) {
    // Alt makes any key type nothing.
    if (m.testFlag(Qt::AltModifier)) return 0;
    switch (k) {
    case Qt::Key_Return:
    // These keys give fixed codes even when the event carries no text; Delete types nothing.
    case Qt::Key_Enter: return m.testFlag(Qt::ControlModifier) ? 10 : 13;  // Ctrl+Enter types a line feed
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Delete: return 0;
    default: break;
    }
    if (m.testFlag(Qt::ControlModifier)) {
        // Ctrl with a letter gives its control code: Ctrl+C gives 3. Ctrl with any key other than
        // these four cases types nothing.
        if (k >= Qt::Key_A && k <= Qt::Key_Z) return k - Qt::Key_A + 1;
        if (k == Qt::Key_BracketLeft) return 27;
        if (k == Qt::Key_Backslash) return 28;
        if (k == Qt::Key_BracketRight) return 29;
        return 0;
    }
    if (!text.isEmpty()) {
        const char16_t ch = text.at(0).unicode();
        // Only the first UTF-16 unit of the text counts; control characters and 0x7F type nothing.
        if (ch >= 0x20 && ch != 0x7F) return ch;
        return 0;
    }
    // Events made without a text (sent from code): printable keys type themselves.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return m.testFlag(Qt::ShiftModifier) ? k : k + 32;
    if (k >= 0x20 && k < 0x7F) return k;
    return 0;
}

QtKeyStroke qtKeyStroke(int code, int shift) {
    QtKeyStroke s;
    // Modifiers come from the mask first; some branches below add the keypad flag.
    if (shift & key::ShiftMask) s.modifiers |= Qt::ShiftModifier;
    if (shift & key::CtrlMask) s.modifiers |= Qt::ControlModifier;
    if (shift & key::AltMask) s.modifiers |= Qt::AltModifier;
    const bool shifted = shift & key::ShiftMask;
    // The key stays upper case and the text is lower case unless Shift is down: ('A', no shift)
    // gives key 'A' and text "a".
    if (code >= 'A' && code <= 'Z') {
        s.key = code;
        s.text = QChar(shifted ? code : code + 32);
    } else if (code >= '0' && code <= '9') {
        // With Shift, a digit becomes its symbol as both key and text: ('1', Shift) gives "!".
        s.key = shifted ? shiftedDigits[code - '0'] : code;
        s.text = QChar(s.key);
    } else if (code >= key::Numpad0 && code <= key::Numpad0 + 9) {
        s.key = Qt::Key_0 + (code - key::Numpad0);
        s.modifiers |= Qt::KeypadModifier;
        s.text = QChar(s.key);
    } else if (code >= key::F1 && code <= key::F1 + 23) {
        // Function keys carry no text.
        s.key = Qt::Key_F1 + (code - key::F1);
    } else {
        switch (code) {
        case key::Back: s.key = Qt::Key_Backspace; s.text = QChar(8); break;
        case key::Tab: s.key = Qt::Key_Tab; s.text = QChar(9); break;
        case key::Return: s.key = Qt::Key_Return; s.text = QChar(13); break;
        case key::Escape: s.key = Qt::Key_Escape; s.text = QChar(27); break;
        case key::Space: s.key = Qt::Key_Space; s.text = QChar(' '); break;
        case key::PageUp: s.key = Qt::Key_PageUp; break;
        case key::PageDown: s.key = Qt::Key_PageDown; break;
        case key::End: s.key = Qt::Key_End; break;
        case key::Home: s.key = Qt::Key_Home; break;
        case key::Left: s.key = Qt::Key_Left; break;
        case key::Up: s.key = Qt::Key_Up; break;
        case key::Right: s.key = Qt::Key_Right; break;
        case key::Down: s.key = Qt::Key_Down; break;
        case key::Insert: s.key = Qt::Key_Insert; break;
        case key::Delete: s.key = Qt::Key_Delete; break;
        case key::Clear: s.key = Qt::Key_Clear; break;
        case key::Multiply: s.key = Qt::Key_Asterisk; s.modifiers |= Qt::KeypadModifier; s.text = "*"; break;
        case key::Add: s.key = Qt::Key_Plus; s.modifiers |= Qt::KeypadModifier; s.text = "+"; break;
        case key::Subtract: s.key = Qt::Key_Minus; s.modifiers |= Qt::KeypadModifier; s.text = "-"; break;
        case key::Decimal: s.key = Qt::Key_Period; s.modifiers |= Qt::KeypadModifier; s.text = "."; break;
        case key::Divide: s.key = Qt::Key_Slash; s.modifiers |= Qt::KeypadModifier; s.text = "/"; break;
        default:
            // The key becomes the punctuation character itself, which is also Qt's key number for
            // it. An unknown code leaves the stroke's key as it was default-built.
            for (const Oem& o : oemKeys)
                if (o.code == code) {
                    s.key = shifted ? o.shifted : o.plain;
                    s.text = QChar(s.key);
                }
            break;
        }
    }
    if (shift & (key::CtrlMask | key::AltMask)) {
        // Ctrl and Alt combinations type no text of their own.
        s.text.clear();
    }
    return s;
}

QtKeyStroke qtKeyStrokeFor(QChar ch) {
    const char16_t u = ch.unicode();
    QtKeyStroke s;
    s.text = QString(ch);
    // CR and LF both become Return, and 8, 27 and 9 become their keys. These are checked before
    // the 1..26 range, so Backspace, Return and Tab do not come out as Ctrl+H, Ctrl+M and Ctrl+I.
    if (u == '\r' || u == '\n') return qtKeyStroke(key::Return);
    if (u == 8) return qtKeyStroke(key::Back);
    if (u == 27) return qtKeyStroke(key::Escape);
    if (u == '\t') return qtKeyStroke(key::Tab);
    // Other control codes become Ctrl plus a letter: 3 gives Ctrl+C, whose text qtKeyStroke
    // clears.
    if (u >= 1 && u <= 26) return qtKeyStroke('A' + u - 1, key::CtrlMask);  // control codes
    if (u >= 'a' && u <= 'z') { s.key = u - 32; return s; }
    if (u >= 'A' && u <= 'Z') { s.key = u; s.modifiers = Qt::ShiftModifier; return s; }
    // Other ASCII characters are their own key. Shift is added for a shifted digit or the shifted
    // character of a punctuation key: '?' gets Shift, '/' does not.
    if (u < 0x80) {
        s.key = u;
        for (char d : shiftedDigits)
            if (d == char(u)) s.modifiers = Qt::ShiftModifier;
        if (const Oem* o = oemForChar(char(u)); o && o->shifted == char(u)) s.modifiers = Qt::ShiftModifier;
        return s;
    }
    // Non-ASCII characters keep their text with an unknown key.
    s.key = Qt::Key_unknown;
    return s;
}

int typedCharacter(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    // Unlike legacyKeyAscii, any Ctrl, Alt or Meta gives 0, and Enter, Tab and Escape give no
    // code, since their one-character texts are below 32.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
    if (qtKey == Qt::Key_Backspace) return 8;
    // Backspace is checked before the text, so it gives 8 even when the event text is empty. Any
    // other key needs exactly one UTF-16 unit of text.
    if (text.size() != 1) return 0;
    const char16_t c = text[0].unicode();
    return c >= 32 && c != 127 ? int(c) : 0;
}

} // namespace ui
