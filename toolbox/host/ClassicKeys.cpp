/*
 * Answers three lookups by scanning two constant tables in order, taking the first match. One
 * table maps the scripts' key names to a character code and a virtual key code. The other holds
 * the US keyboard's character keys with their plain and shifted characters, read from either side.
 * Nothing is kept between calls.
 */
#include "toolbox/host/ClassicKeys.h"

#include <cctype>
#include <string>

namespace toolbox::host {
namespace {

// A ClassicKey is built as {character code, key code}: "return" gives 13 and 36, and every
// function key shares character code 16, told apart only by its key code.
struct NamedKey {
  const char* name;
  ClassicKey key;
};

constexpr NamedKey kNamedKeys[] = {
    {"return", {kc::kReturn, vk::kReturn}},     {"enter", {kc::kEnter, vk::kKeypadEnter}},
    {"tab", {kc::kTab, vk::kTab}},              {"escape", {kc::kEscape, vk::kEscape}},
    {"backspace", {kc::kBackspace, vk::kBackspace}},
    {"delete", {kc::kDelete, vk::kForwardDelete}},
    {"left", {kc::kLeft, vk::kLeft}},           {"right", {kc::kRight, vk::kRight}},
    {"up", {kc::kUp, vk::kUp}},                 {"down", {kc::kDown, vk::kDown}},
    {"home", {kc::kHome, vk::kHome}},           {"end", {kc::kEnd, vk::kEnd}},
    {"pageup", {kc::kPageUp, vk::kPageUp}},     {"pagedown", {kc::kPageDown, vk::kPageDown}},
    {"space", {kc::kSpace, vk::kSpace}},
    {"f1", {kc::kFunctionKey, vk::kF1}},        {"f2", {kc::kFunctionKey, vk::kF2}},
    {"f3", {kc::kFunctionKey, vk::kF3}},        {"f4", {kc::kFunctionKey, vk::kF4}},
    {"f5", {kc::kFunctionKey, vk::kF5}},        {"f6", {kc::kFunctionKey, vk::kF6}},
    {"f7", {kc::kFunctionKey, vk::kF7}},        {"f8", {kc::kFunctionKey, vk::kF8}},
    {"f9", {kc::kFunctionKey, vk::kF9}},        {"f10", {kc::kFunctionKey, vk::kF10}},
    {"f11", {kc::kFunctionKey, vk::kF11}},      {"f12", {kc::kFunctionKey, vk::kF12}},
};

// The US keyboard's character keys: key code, character, character with Shift.
struct CharKey {
  UInt8 keyCode;
  char plain;
  char shifted;
};

constexpr CharKey kCharKeys[] = {
    {0, 'a', 'A'},   {1, 's', 'S'},   {2, 'd', 'D'},   {3, 'f', 'F'},   {4, 'h', 'H'},
    {5, 'g', 'G'},   {6, 'z', 'Z'},   {7, 'x', 'X'},   {8, 'c', 'C'},   {9, 'v', 'V'},
    {11, 'b', 'B'},  {12, 'q', 'Q'},  {13, 'w', 'W'},  {14, 'e', 'E'},  {15, 'r', 'R'},
    {16, 'y', 'Y'},  {17, 't', 'T'},  {18, '1', '!'},  {19, '2', '@'},  {20, '3', '#'},
    {21, '4', '$'},  {22, '6', '^'},  {23, '5', '%'},  {24, '=', '+'},  {25, '9', '('},
    {26, '7', '&'},  {27, '-', '_'},  {28, '8', '*'},  {29, '0', ')'},  {30, ']', '}'},
    {31, 'o', 'O'},  {32, 'u', 'U'},  {33, '[', '{'},  {34, 'i', 'I'},  {35, 'p', 'P'},
    {36, '\r', '\r'}, {37, 'l', 'L'}, {38, 'j', 'J'},  {39, '\'', '"'}, {40, 'k', 'K'},
    {41, ';', ':'},  {42, '\\', '|'}, {43, ',', '<'},  {44, '/', '?'},  {45, 'n', 'N'},
    {46, 'm', 'M'},  {47, '.', '>'},  {48, '\t', '\t'}, {49, ' ', ' '}, {50, '`', '~'},
};

}  // namespace

std::optional<ClassicKey> ClassicKeyNamed(std::string_view name) {
  std::string lower;
  // Lowering ASCII case first makes "PageUp" match "pageup"; the unsigned char cast keeps bytes
  // above 0x7F valid input for tolower.
  for (char c : name) lower += char(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& k : kNamedKeys)
    if (lower == k.name) return k.key;
  return std::nullopt;
}

std::optional<KeyPosition> KeyPositionOf(UInt8 character) {
  for (const auto& k : kCharKeys) {
    // Plain is tried before shifted in each entry, so return, tab and space, which are the same
    // either way, report no Shift; '!' gives key 18 with Shift.
    if (UInt8(k.plain) == character) return KeyPosition{k.keyCode, false};
    if (UInt8(k.shifted) == character) return KeyPosition{k.keyCode, true};
  }
  return std::nullopt;
}

UInt8 CharacterOfKey(UInt8 keyCode, bool shift) {
  for (const auto& k : kCharKeys)
    if (k.keyCode == keyCode) return UInt8(shift ? k.shifted : k.plain);
  // Key codes absent from the table, such as 10 or any function key, type nothing.
  return 0;
}

}  // namespace toolbox::host
