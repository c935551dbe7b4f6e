#pragma once
// The key table as lists of E_(name, code), one per key (94 in all). VxKey's
// code constants, VxKeyName's name constants and VxKeyList's getters are all
// generated from these lists, so the three cannot drift apart.
//
// The numeric-pad digits are split because VxKeyName declares NUMPADZERO
// before NUMPADONE while VxKeyList's getters put it after NUMPADNINE.

// A to Z, ZERO to NINE, the named keys, F1 to F12.
#define VORN_KEYS_MAIN(E_)                                                                                  \
  E_(A, 65) E_(B, 66) E_(C, 67) E_(D, 68) E_(E, 69) E_(F, 70) E_(G, 71) E_(H, 72) E_(I, 73) E_(J, 74) E_(K, 75)       \
  E_(L, 76) E_(M, 77) E_(N, 78) E_(O, 79) E_(P, 80) E_(Q, 81) E_(R, 82) E_(S, 83) E_(T, 84) E_(U, 85) E_(V, 86)       \
  E_(W, 87) E_(X, 88) E_(Y, 89) E_(Z, 90)                                                                      \
  E_(ZERO, 48) E_(ONE, 49) E_(TWO, 50) E_(THREE, 51) E_(FOUR, 52) E_(FIVE, 53) E_(SIX, 54) E_(SEVEN, 55)           \
  E_(EIGHT, 56) E_(NINE, 57)                                                                                 \
  E_(PAGEUP, 33) E_(PAGEDOWN, 34) E_(HOME, 36) E_(END, 35) E_(INSERT, 45) E_(ESCAPE, 27) E_(MINUS, 189)           \
  E_(PLUS, 187) E_(DELETE, 46) E_(BACKSPACE, 8) E_(LBRACKET, 219) E_(RBRACKET, 221) E_(BACKSLASH, 220)           \
  E_(CAPSLOCK, 20) E_(SEMICOLON, 186) E_(QUOTE, 222) E_(ENTER, 13) E_(SHIFT, 16) E_(COMMA, 188) E_(PERIOD, 190)   \
  E_(SLASH, 191) E_(NUMPADSLASH, 191) E_(GRAVEACCENT, 192) E_(CONTROL, 17) E_(ALT, 18) E_(SPACE, 32) E_(UP, 38)   \
  E_(DOWN, 40) E_(LEFT, 37) E_(RIGHT, 39) E_(TAB, 9) E_(PRINTSCREEN, 301)                                       \
  E_(F1, 112) E_(F2, 113) E_(F3, 114) E_(F4, 115) E_(F5, 116) E_(F6, 117) E_(F7, 118) E_(F8, 119) E_(F9, 120)       \
  E_(F10, 121) E_(F11, 122) E_(F12, 123)

#define VORN_KEYS_NUMPADZERO(E_) E_(NUMPADZERO, 96)

#define VORN_KEYS_NUMPAD_ONE_TO_NINE(E_)                                                                    \
  E_(NUMPADONE, 97) E_(NUMPADTWO, 98) E_(NUMPADTHREE, 99) E_(NUMPADFOUR, 100) E_(NUMPADFIVE, 101)               \
  E_(NUMPADSIX, 102) E_(NUMPADSEVEN, 103) E_(NUMPADEIGHT, 104) E_(NUMPADNINE, 105)

#define VORN_KEYS_NUMPAD_OPERATORS(E_) E_(NUMPADMINUS, 109) E_(NUMPADPLUS, 107) E_(NUMPADPERIOD, 110) E_(NUMPADMULTIPLY, 106)

// Every key, in the order VxKeyName and VxKey declare them.
#define VORN_KEYS(E_)                  \
  VORN_KEYS_MAIN(E_)                   \
  VORN_KEYS_NUMPADZERO(E_)             \
  VORN_KEYS_NUMPAD_ONE_TO_NINE(E_)     \
  VORN_KEYS_NUMPAD_OPERATORS(E_)
