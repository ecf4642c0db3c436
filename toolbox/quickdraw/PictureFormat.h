// The bytes of our pictures, and a reader that turns them back into drawing operations.
//
// Layout: the Picture header (picSize, picFrame, native order), then a 4-byte kind: "ZQDP"
// for a display list, "ZPNG" for an image. All later integers are big-endian.
//   ZQDP: u16 format version (1), Fixed hRes, Fixed vRes, i16 picture version, then records
//         {u8 opcode, u32 payload length, payload} up to the end record (opcode 0xFF).
//   ZPNG: u32 length, the PNG bytes.
// State records (pen, colours, patterns, clip, text state) come before the drawing record
// they apply to; the reader folds them into each operation's state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolbox/quickdraw/QDTypes.h"

namespace toolbox::quickdraw {

enum class PictOpcode : std::uint8_t {
  kPenSize = 0x01,
  kPenMode = 0x02,
  kPenPat = 0x03,
  kBackPat = 0x04,
  kForeColor = 0x05,
  kBackColor = 0x06,
  kClip = 0x07,
  kTextFont = 0x08,
  kTextFace = 0x09,
  kTextSize = 0x0A,
  kTextMode = 0x0B,
  kLine = 0x10,
  kRect = 0x11,
  kRoundRect = 0x12,
  kOval = 0x13,
  kRegion = 0x14,
  kText = 0x15,
  kBits = 0x16,
  kEnd = 0xFF,
};

enum class PictVerb : std::uint8_t { kFrame = 0, kPaint = 1, kErase = 2, kInvert = 3, kFill = 4 };

struct PictState {
  Point penSize{1, 1};
  SInt16 penMode = patCopy;
  Pattern penPat{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
  Pattern backPat;
  RGBColor fore{0, 0, 0};
  RGBColor back{0xFFFF, 0xFFFF, 0xFFFF};
  // The clip as rectangles in picture coordinates; hasClip false means not clipped.
  bool hasClip = false;
  std::vector<Rect> clip;
  SInt16 txFont = 0;
  Style txFace = normal;
  SInt16 txSize = 0;
  SInt16 txMode = srcOr;
};

enum class PictOpKind : std::uint8_t { kLine, kRect, kRoundRect, kOval, kRegion, kText, kBits };

struct PictOp {
  PictOpKind kind = PictOpKind::kRect;
  PictVerb verb = PictVerb::kFrame;
  PictState state;              // in force for this operation
  Point from, to;               // line ends; from is the text's start point
  Rect rect;                    // shapes; the destination of bits
  SInt16 ovalWidth = 0, ovalHeight = 0;
  Pattern fillPat;              // for kFill
  std::vector<Rect> rects;      // region
  std::vector<UInt8> text;      // text bytes (Mac Roman)
  SInt16 mode = srcCopy;        // bits
  int bitsWidth = 0, bitsHeight = 0;
  std::vector<std::uint32_t> pixels;  // bits, 0xAARRGGBB row after row
  bool hasMask = false;
  std::vector<Rect> maskRects;  // bits: mask region in picture coordinates
};

struct DecodedPicture {
  Rect frame;
  bool isImage = false;         // a PNG picture: png holds the image
  std::vector<std::uint8_t> png;
  Fixed hRes = 72 << 16, vRes = 72 << 16;
  SInt16 version = -2;
  std::vector<PictOp> ops;
};

// Reads a picture's bytes; false (and a partial result) when they are malformed.
bool DecodePicture(const void* bytes, std::size_t size, DecodedPicture& out);

// Receives a picture's operations one at a time, as they are read.
class PictOpVisitor {
 public:
  virtual ~PictOpVisitor() = default;
  // `op.state` is left unset: `state` is the state in force, and `stateSerial` changes
  // exactly when a state record changes a field of it. `op` is the visitor's to keep.
  virtual void Op(PictOp& op, const PictState& state, std::uint64_t stateSerial) = 0;
  // A line record, read without building an operation for it (a plotted curve is mostly
  // lines); by default it is handed to Op as a line operation.
  virtual void Line(Point from, Point to, const PictState& state, std::uint64_t stateSerial);
};

// Reads a picture's bytes without keeping its operations: `out` receives everything but
// the operations, which go to the visitor in order. Same result as DecodePicture.
bool ReadPicture(const void* bytes, std::size_t size, DecodedPicture& out,
                 PictOpVisitor& visitor);
bool DecodePicture(PicHandle pic, DecodedPicture& out);

// Writing (used by the recorder).
class PictWriter {
 public:
  explicit PictWriter(const Rect& frame, Fixed hRes = 72 << 16, Fixed vRes = 72 << 16,
                      SInt16 version = -2);
  void Begin(PictOpcode op);  // starts a record; End() closes it
  void End();
  void U8(std::uint8_t v);
  void I16(std::int16_t v);
  void U16(std::uint16_t v);
  void U32(std::uint32_t v);
  void PointValue(Point p);
  void RectValue(const Rect& r);
  void PatternValue(const Pattern& p);
  void ColorValue(const RGBColor& c);
  void Bytes(const void* data, std::size_t size);
  // A whole line record, the same bytes as Begin(kLine), two PointValue and End.
  void LineRecord(Point from, Point to);
  // Adds the end record and returns the complete bytes, header included.
  std::vector<std::uint8_t> Finish();
  // Hands back the bytes Finish returned once they are copied elsewhere: the next writer
  // on this thread writes into their buffer, already as large as that picture needed.
  static void Recycle(std::vector<std::uint8_t>&& bytes);

 private:
  // Room for n more bytes at the end, returned to be written.
  std::uint8_t* Reserve(std::size_t n);
  void Grow(std::size_t n);

  // bytes_[0, size_) holds the picture so far; the vector's own size is the room already
  // made (a recycled buffer's included), so that writing needs no zeroing ahead of it.
  std::vector<std::uint8_t> bytes_;
  std::size_t size_ = 0;
  std::size_t recordStart_ = 0;
  Rect frame_;
};

// Bytes of an image picture around PNG data.
std::vector<std::uint8_t> MakeImagePictureBytes(const Rect& frame, const void* png,
                                                std::size_t size);

}  // namespace toolbox::quickdraw
