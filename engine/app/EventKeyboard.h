#pragma once

#include "engine/app/Event.h"

namespace engine {

// A key going down (pressed) or up (released).
class EventKeyboard : public Event {
public:
    // The game compares some codes as plain ints (the back key as 6, space as 59, A to Z as
    // 124 to 149), so those values are fixed; the others only need to be distinct.
    enum class KeyCode : int {
        KEY_NONE = 0,
        KEY_BACK = 6,
        KEY_ESCAPE = 6,  // the phone's back key and a desktop's escape are one key
        KEY_SPACE = 59,
        KEY_0 = 100, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9,
        KEY_LEFT_ARROW = 110,
        KEY_RIGHT_ARROW = 111,
        KEY_UP_ARROW = 112,
        KEY_DOWN_ARROW = 113,
        KEY_ENTER = 114,
        KEY_MENU = 115,
        KEY_A = 124, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L,
        KEY_M, KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y,
        KEY_Z,
    };

    EventKeyboard(KeyCode code, bool isPressed)
        : Event(Type::KEYBOARD), m_code(code), m_pressed(isPressed) {}

    KeyCode getKeyCode() const { return m_code; }
    // True for a key going down, false for a key going up.
    bool isPressed() const { return m_pressed; }

private:
    KeyCode m_code;
    bool m_pressed;
};

}  // namespace engine
