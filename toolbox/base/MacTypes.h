// Basic types of the toolbox: fixed-width integers, result codes, four-character codes,
// length-prefixed strings, points and rectangles. Shared by every manager.
#pragma once

#include <cstddef>
#include <cstdint>

using UInt8 = std::uint8_t;
using SInt8 = std::int8_t;
using UInt16 = std::uint16_t;
using SInt16 = std::int16_t;
using UInt32 = std::uint32_t;
using SInt32 = std::int32_t;
using UInt64 = std::uint64_t;
using SInt64 = std::int64_t;
using Boolean = unsigned char;
using Byte = UInt8;
using SignedByte = SInt8;
using Size = long;
using OSErr = SInt16;
using OSStatus = SInt32;
using FourCharCode = UInt32;
using OSType = FourCharCode;
using ResType = FourCharCode;
using UniChar = UInt16;
using Fixed = SInt32;
using Ptr = char*;
using Handle = char**;
using ProcPtr = void (*)();
using RefCon = std::intptr_t;  // reference constants carry pointers on 64-bit machines

inline constexpr OSErr noErr = 0;

// Builds a four-character code from its four bytes, the first one highest: 'TEXT' is
// FourCC("TEXT"). Multi-character literals are implementation-defined and never used.
constexpr FourCharCode FourCC(const char (&s)[5]) {
  return (FourCharCode(UInt8(s[0])) << 24) | (FourCharCode(UInt8(s[1])) << 16) |
         (FourCharCode(UInt8(s[2])) << 8) | FourCharCode(UInt8(s[3]));
}

// Length-prefixed strings: a length byte, then at most 255 bytes of Mac Roman text.
using Str255 = unsigned char[256];
using Str63 = unsigned char[64];
using Str32 = unsigned char[33];
using Str31 = unsigned char[32];
using Str27 = unsigned char[28];
using Str15 = unsigned char[16];
using StringPtr = unsigned char*;
using ConstStringPtr = const unsigned char*;
using ConstStr255Param = const unsigned char*;
using ConstStr63Param = const unsigned char*;
using ConstStr31Param = const unsigned char*;

struct Point {
  SInt16 v = 0;
  SInt16 h = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  SInt16 top = 0;
  SInt16 left = 0;
  SInt16 bottom = 0;
  SInt16 right = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

using PointPtr = Point*;
using RectPtr = Rect*;
