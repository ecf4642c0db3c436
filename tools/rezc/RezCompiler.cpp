/*
 * Compiles a resource description language into resource entries. Tokenize turns the source into
 * tokens, and CompileSource walks them with the cursor mPos, handing each top-level statement to a
 * parser that fills the tables of records, constants, class and resource-type bindings and the
 * resource list. Values are first parsed into a tree and only turned into big-endian bytes once
 * their type is known, by Encode, EncodeRecord, EncodeObject and EncodeSpecial. Every error throws
 * SourceError with file and line, so the first fault stops compilation, and a name is looked up as
 * it is parsed, so records and constants are declared before use.
 */
#include "tools/rezc/RezCompiler.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "toolbox/base/MacRoman.h"
#include "toolbox/resources/Resources.h"

namespace rezc {

namespace {

void Put(std::vector<unsigned char>& out, unsigned long long v, int bytes) {
  // Writes the low `bytes` bytes of v, most significant first: Put(out, 0x1234, 2) appends 0x12
  // then 0x34.
  for (int i = bytes - 1; i >= 0; --i) out.push_back((unsigned char)(v >> (8 * i)));
}

const char* kTagObject = "objd";
const char* kTagBegin = "begs";
const char* kTagEnd = "ends";
const char* kTagImp = "imp ";
const char* kTagEndOfStream = "end.";

}  // namespace

ResType CodeOf(const std::string& s) {
  // Reads the first four characters, so the string must have at least four; "abcd" packs to
  // 0x61626364.
  return (ResType((unsigned char)s[0]) << 24) | (ResType((unsigned char)s[1]) << 16) |
         (ResType((unsigned char)s[2]) << 8) | ResType((unsigned char)s[3]);
}

// ---- parsing helpers

const Token& Compiler::Peek(size_t ahead) const {
  // Clamps to the last token, so looking past the end keeps returning it; the token list must not
  // be empty.
  size_t i = std::min(mPos + ahead, mTokens.size() - 1);
  return mTokens[i];
}

const Token& Compiler::Next() {
  const Token& t = mTokens[mPos];
  // The cursor never moves past the last token, so the End token stays current once reached.
  if (mPos + 1 < mTokens.size()) ++mPos;
  return t;
}

bool Compiler::IsPunct(const char* p) const { return Peek().kind == Tok::Punct && Peek().text == p; }

void Compiler::Expect(const char* p) {
  if (!IsPunct(p)) Fail(std::string("expected '") + p + "'");
  Next();
}

std::string Compiler::ExpectName() {
  if (Peek().kind != Tok::Name) Fail("expected a name");
  return Next().text;
}

// Errors are reported at the line of the current token, not the one that began the statement.
void Compiler::Fail(const std::string& what) const { FailAt(Peek().line, what); }
void Compiler::FailAt(int line, const std::string& what) const { throw SourceError(mFile, line, what); }

void Compiler::CompileSource(const std::string& path, const std::string& text) {
  mFile = path;
  size_t slash = path.find_last_of('/');
  // mFolder is where ReadFile resolves relative file names; a path without a slash resolves
  // against ".".
  mFolder = slash == std::string::npos ? "." : path.substr(0, slash);
  mTokens = Tokenize(path, text);
  mPos = 0;
  // Each statement parser consumes its own keyword, so this loop only peeks at it.
  while (Peek().kind != Tok::End) {
    if (Peek().kind != Tok::Name) Fail("expected record, const, class, type or resource");
    std::string word = Peek().text;
    if (word == "record") ParseRecord();
    else if (word == "const") ParseConst();
    else if (word == "class") ParseBinding(true);
    else if (word == "type") ParseBinding(false);
    else if (word == "resource") ParseResource();
    else Fail("unknown statement '" + word + "'");
  }
}

// record Name [: Base] { field: Type [= value] ... }
void Compiler::ParseRecord() {
  Next();
  int line = Peek().line;
  std::string name = ExpectName();
  if (mRecords.count(name)) FailAt(line, "record '" + name + "' is declared twice");
  auto record = std::make_unique<Record>();
  record->name = name;
  if (IsPunct(":")) {
    Next();
    std::string base = ExpectName();
    auto it = mRecords.find(base);
    if (it == mRecords.end()) Fail("unknown record '" + base + "'");
    // A derived record starts with a copy of the base's fields in order, and its own fields follow
    // them.
    record->fields = it->second->fields;
  }
  Expect("{");
  while (!IsPunct("}")) {
    int fieldLine = Peek().line;
    Field f;
    f.name = ExpectName();
    for (auto& other : record->fields)
      if (other.name == f.name && f.type.kind != Type::Align)
        FailAt(fieldLine, "field '" + f.name + "' is declared twice in record '" + name + "'");
    Expect(":");
    f.type = ParseType();
    if (IsPunct("=")) {
      Next();
      if (f.type.kind == Type::Align) Fail("an alignment field takes no value");
      f.hasDefault = true;
      f.defaultValue = ParseValue();
      // Check the default now, so a bad one is reported where it is written.
      std::vector<unsigned char> scratch;
      Encode(f.type, &f.defaultValue, scratch, fieldLine);
    }
    record->fields.push_back(std::move(f));
  }
  Expect("}");
  // Records are held through unique_ptr, so the Record pointers stored in bindings and RecordRef
  // types stay valid as more records are added.
  mRecords[name] = std::move(record);
}

// const NAME = value
void Compiler::ParseConst() {
  Next();
  int line = Peek().line;
  std::string name = ExpectName();
  if (mConstants.count(name)) FailAt(line, "constant '" + name + "' is defined twice");
  Expect("=");
  Value v = ParseValue();
  // Integer values may OR several parts, so "const C = A | 2" with A = 4 defines C as 6.
  if (v.kind != Value::Int) FailAt(line, "a constant is an integer");
  if (v.tooBig) FailAt(line, "constant out of range");
  mConstants[name] = v.number;
}

// class 'CODE' Record   |   type 'CODE' Record
void Compiler::ParseBinding(bool isClass) {
  Next();
  if (Peek().kind != Tok::Code) Fail("expected a four-character code");
  ResType code = CodeOf(Next().text);
  std::string name = ExpectName();
  auto it = mRecords.find(name);
  if (it == mRecords.end()) Fail("unknown record '" + name + "'");
  (isClass ? mClasses : mResourceTypes)[code] = it->second.get();
}

Type Compiler::ParseType() {
  int line = Peek().line;
  std::string name = ExpectName();
  Type t;
  struct IntName {
    const char* name;
    int bytes;
    bool isSigned;
  };
  // The eight integer names with their widths and signedness; any other name falls through to the
  // special types and then to records.
  static const IntName ints[] = {{"SInt8", 1, true},   {"UInt8", 1, false}, {"SInt16", 2, true},
                                 {"UInt16", 2, false}, {"SInt32", 4, true}, {"UInt32", 4, false},
                                 {"SInt64", 8, true},  {"UInt64", 8, false}};
  for (const IntName& i : ints)
    if (name == i.name) {
      t.kind = Type::Int;
      t.bytes = i.bytes;
      t.isSigned = i.isSigned;
      return t;
    }
  if (name == "Boolean") t.kind = Type::Bool;
  else if (name == "Boolean16") t.kind = Type::Bool16;
  else if (name == "OSType") t.kind = Type::OSType;
  else if (name == "Char") t.kind = Type::Char;
  else if (name == "Rect") t.kind = Type::Rect;
  else if (name == "Point") t.kind = Type::Point;
  else if (name == "PString") {
    t.kind = Type::PString;
    if (IsPunct("(")) {
      Next();
      if (Peek().kind != Tok::Int || Peek().value < 1 || Peek().value > 255)
        Fail("a string's maximum length is 1 to 255");
      t.maxLength = int(Next().value);
      Expect(")");
    }
  } else if (name == "align") {
    t.kind = Type::Align;
    Expect("(");
    if (Peek().kind != Tok::Int || (Peek().value != 2 && Peek().value != 4))
      Fail("alignment is 2 or 4");
    t.alignment = int(Next().value);
    Expect(")");
  } else if (name == "list") {
    // list(CountType) ElementType
    t.kind = Type::List;
    Expect("(");
    Type count = ParseType();
    // The count type must be an integer of at most four bytes, and this error is reported at the
    // line where "list" is written.
    if (count.kind != Type::Int || count.bytes > 4) FailAt(line, "a list's count is an integer type");
    Expect(")");
    // Count and element types are shared pointers so a Type can hold Types of its own, as in a
    // list of lists.
    t.count = std::make_shared<Type>(count);
    t.element = std::make_shared<Type>(ParseType());
  } else if (name == "array") {
    // array(N) ElementType: exactly N elements, no count written
    t.kind = Type::Array;
    Expect("(");
    if (Peek().kind != Tok::Int || Peek().value < 1 || Peek().value > 65535)
      Fail("an array's size is 1 to 65535");
    t.arrayCount = int(Next().value);
    Expect(")");
    t.element = std::make_shared<Type>(ParseType());
  } else {
    // Any other name must be a record declared earlier in the source.
    auto it = mRecords.find(name);
    if (it == mRecords.end()) FailAt(line, "unknown type '" + name + "'");
    t.kind = Type::RecordRef;
    t.record = it->second.get();
  }
  return t;
}

// value: integer ( | integer )*, 'CODE', "text", true, false, NAME (a constant),
// [ value, ... ] (a list, a rectangle or a point), { name = value ... } (a record)
Value Compiler::ParseValue() {
  Value v;
  v.file = mFile;
  v.line = Peek().line;
  const Token& t = Peek();
  // Every name other than true and false starts an integer expression, read as a constant.
  if (t.kind == Tok::Int || (t.kind == Tok::Name && t.text != "true" && t.text != "false")) {
    v.kind = Value::Int;
    bool first = true;
    // Parts joined by "|" are ORed together: with kA = 4, "kA | 3" gives 7.
    while (first || IsPunct("|")) {
      if (!first) Next();
      first = false;
      const Token& n = Next();
      long long x = 0;
      if (n.kind == Tok::Int) {
        x = n.value;
        // An oversized literal marks the whole value, and Encode reports it later.
        v.tooBig = v.tooBig || n.tooBig;
      } else if (n.kind == Tok::Name) {
        auto it = mConstants.find(n.text);
        if (it == mConstants.end()) FailAt(n.line, "unknown constant '" + n.text + "'");
        x = it->second;
      } else {
        FailAt(n.line, "expected an integer or a constant");
      }
      v.number = v.number | x;
    }
    return v;
  }
  if (t.kind == Tok::Name) {
    v.kind = Value::Bool;
    v.number = Next().text == "true";
    return v;
  }
  if (t.kind == Tok::String) {
    v.kind = Value::String;
    v.text = Next().text;
    return v;
  }
  if (t.kind == Tok::Code) {
    v.kind = Value::Code;
    v.text = Next().text;
    return v;
  }
  if (IsPunct("[")) {
    Next();
    v.kind = Value::List;
    // Items must be separated by commas, and a trailing comma before "]" is accepted.
    while (!IsPunct("]")) {
      v.items.push_back(ParseValue());
      if (IsPunct(",")) Next();
      else if (!IsPunct("]")) Fail("expected ',' or ']'");
    }
    Next();
    return v;
  }
  if (IsPunct("{")) {
    Next();
    v.kind = Value::Record;
    // Record values list "name = value" pairs with no separator between them.
    while (!IsPunct("}")) {
      int line = Peek().line;
      std::string name = ExpectName();
      for (auto& f : v.fields)
        if (f.first == name) FailAt(line, "field '" + name + "' is given twice");
      Expect("=");
      v.fields.push_back({name, ParseValue()});
      v.fieldLines.push_back(line);
    }
    Next();
    return v;
  }
  // Fail throws, so control never falls off the end of this function.
  Fail("expected a value");
}

// ---- encoding

std::string Compiler::MacRoman(const std::string& s, int line) const {
  std::string out;
  // Decodes UTF-8 by hand: the lead byte gives the sequence length and its payload bits, and each
  // continuation byte adds six bits. For "é", C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
  for (size_t i = 0; i < s.size();) {
    unsigned char c = (unsigned char)s[i];
    char32_t code;
    int n;
    if (c < 0x80) code = c, n = 1;
    else if ((c & 0xE0) == 0xC0) code = c & 0x1F, n = 2;
    else if ((c & 0xF0) == 0xE0) code = c & 0x0F, n = 3;
    else if ((c & 0xF8) == 0xF0) code = c & 0x07, n = 4;
    else FailAt(line, "malformed UTF-8 in a string");
    // A sequence cut short by the end of the string is rejected before its continuation bytes are
    // read.
    if (i + size_t(n) > s.size()) FailAt(line, "malformed UTF-8 in a string");
    for (int k = 1; k < n; ++k) {
      unsigned char d = (unsigned char)s[i + size_t(k)];
      if ((d & 0xC0) != 0x80) FailAt(line, "malformed UTF-8 in a string");
      code = (code << 6) | (d & 0x3F);
    }
    int b = toolbox::text::UnicodeToMacRoman(code);
    // Characters with no Mac Roman byte are errors naming their code point, not replaced.
    if (b < 0) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "U+%04X", unsigned(code));
      FailAt(line, std::string("character ") + buf + " has no Mac Roman form");
    }
    out += char(b);
    i += size_t(n);
  }
  return out;
}

void Compiler::Encode(const Type& type, const Value* value, std::vector<unsigned char>& out,
                      int line) const {
  if (type.kind == Type::Align) {
    while (out.size() % size_t(type.alignment)) out.push_back(0);
    return;
  }
  if (!value) FailAt(line, "missing value");
  int at = value->line;
  auto wantInt = [&](const char* what) {
    if (value->kind != Value::Int) FailAt(at, std::string("expected ") + what);
  };
  switch (type.kind) {
    case Type::Int: {
      // A four-byte integer field also accepts a four-character code.
      if (value->kind == Value::Code && type.bytes == 4) {
        Put(out, CodeOf(value->text), 4);
        return;
      }
      wantInt("an integer");
      long long lo, hi;
      // Values are held in long long, so an eight-byte unsigned field accepts at most INT64_MAX.
      if (type.bytes == 8) {
        lo = type.isSigned ? INT64_MIN : 0;
        hi = INT64_MAX;
      } else {
        int bits = type.bytes * 8;
        // For SInt16 the range is -32768 to 32767; for UInt8 it is 0 to 255.
        lo = type.isSigned ? -(1ll << (bits - 1)) : 0;
        hi = type.isSigned ? (1ll << (bits - 1)) - 1 : (1ll << bits) - 1;
      }
      if (value->tooBig || value->number < lo || value->number > hi)
        FailAt(at, "value " + (value->tooBig ? std::string("beyond 64 bits") : std::to_string(value->number)) +
                       " out of range " + std::to_string(lo) + " to " + std::to_string(hi));
      // Negative values are written in two's complement: -1 as SInt16 becomes FF FF.
      Put(out, (unsigned long long)value->number, type.bytes);
      return;
    }
    case Type::Bool:
    case Type::Bool16: {
      long long b;
      // Boolean and Boolean16 accept true, false, 0 or 1; the first is written in one byte, the
      // second in two.
      if (value->kind == Value::Bool) b = value->number;
      else if (value->kind == Value::Int && (value->number == 0 || value->number == 1)) b = value->number;
      else FailAt(at, "expected true or false");
      Put(out, (unsigned long long)b, type.kind == Type::Bool ? 1 : 2);
      return;
    }
    case Type::OSType: {
      if (value->kind == Value::Code) Put(out, CodeOf(value->text), 4);
      else {
        wantInt("a four-character code");
        if (value->tooBig || value->number < 0 || value->number > 0xFFFFFFFFll)
          FailAt(at, "value out of range for a four-character code");
        Put(out, (unsigned long long)value->number, 4);
      }
      return;
    }
    case Type::Char: {
      if (value->kind == Value::String) {
        std::string s = MacRoman(value->text, at);
        // The string must convert to exactly one Mac Roman byte.
        if (s.size() != 1) FailAt(at, "expected one character");
        out.push_back((unsigned char)s[0]);
      } else {
        wantInt("a character");
        if (value->number < 0 || value->number > 255) FailAt(at, "character code out of range 0 to 255");
        out.push_back((unsigned char)value->number);
      }
      return;
    }
    case Type::PString: {
      if (value->kind != Value::String) FailAt(at, "expected a string");
      std::string s = MacRoman(value->text, at);
      if (s.size() > size_t(type.maxLength))
        FailAt(at, "string of " + std::to_string(s.size()) + " bytes is longer than " +
                       std::to_string(type.maxLength));
      // A length byte then the bytes themselves, with no padding, so the encoding takes length + 1
      // bytes.
      out.push_back((unsigned char)s.size());
      out.insert(out.end(), s.begin(), s.end());
      return;
    }
    case Type::Rect:
    case Type::Point: {
      size_t n = type.kind == Type::Rect ? 4 : 2;
      if (value->kind != Value::List || value->items.size() != n)
        FailAt(at, type.kind == Type::Rect ? "a rectangle is [top, left, bottom, right]"
                                           : "a point is [v, h]");
      Type s16;
      s16.kind = Type::Int;
      s16.bytes = 2;
      s16.isSigned = true;
      // Each coordinate goes through the SInt16 check, in the order the list gives: top, left,
      // bottom, right for a rectangle, v then h for a point.
      for (const Value& item : value->items) Encode(s16, &item, out, at);
      return;
    }
    case Type::List:
    case Type::Array: {
      if (value->kind != Value::List) FailAt(at, "expected a list [ ... ]");
      if (type.kind == Type::Array) {
        if (value->items.size() != size_t(type.arrayCount))
          FailAt(at, "expected exactly " + std::to_string(type.arrayCount) + " elements");
      } else {
        Value count;
        count.kind = Value::Int;
        count.number = (long long)value->items.size();
        count.line = at;
        // The item count is encoded through the count type, so list(UInt8) with 300 items fails
        // with a range error.
        Encode(*type.count, &count, out, at);
      }
      // Each element is checked at its own line, so an error points at the item rather than the
      // list.
      for (const Value& item : value->items) Encode(*type.element, &item, out, item.line);
      return;
    }
    case Type::RecordRef:
      if (value->kind != Value::Record) FailAt(at, "expected { ... } for record " + type.record->name);
      EncodeRecord(*type.record, *value, out);
      return;
    case Type::Align:
      return;
  }
}

void Compiler::EncodeRecord(const Record& record, const Value& value,
                            std::vector<unsigned char>& out) const {
  // First rejects any given field the record lacks; alignment entries do not count as fields.
  for (size_t i = 0; i < value.fields.size(); ++i) {
    const std::string& name = value.fields[i].first;
    bool known = std::any_of(record.fields.begin(), record.fields.end(), [&](const Field& f) {
      return f.name == name && f.type.kind != Type::Align;
    });
    if (!known) FailAt(value.fieldLines[i], "unknown field '" + name + "' in " + record.name);
  }
  // Output follows the record's field order, not the order the fields were given in.
  for (const Field& f : record.fields) {
    const Value* given = nullptr;
    for (auto& [name, v] : value.fields)
      if (name == f.name) given = &v;
    if (f.type.kind == Type::Align) {
      Encode(f.type, nullptr, out, value.line);
      continue;
    }
    if (!given && !f.hasDefault)
      FailAt(value.line, "field '" + f.name + "' of " + record.name + " has no value");
    // A field left out takes its default, and an error is reported at the record's line when it
    // has none.
    Encode(f.type, given ? given : &f.defaultValue, out, given ? given->line : value.line);
  }
}

// 'CODE' [imp 'CODE'] { field = value ... 'CODE' { ... } ... }
// Written as: ['imp ' impID] 'objd' length classID data, then 'begs' sub-objects 'ends'
// when the object has any.
void Compiler::EncodeObject(std::vector<unsigned char>& out) {
  int line = Peek().line;
  if (Peek().kind != Tok::Code) Fail("expected an object's class ID");
  std::string classText = Next().text;
  ResType classID = CodeOf(classText);
  // The optional implementation tag and ID are written before the object's own tag.
  if (Peek().kind == Tok::Name && Peek().text == "imp") {
    Next();
    if (Peek().kind != Tok::Code) Fail("expected an implementation class ID after 'imp'");
    Put(out, CodeOf(kTagImp), 4);
    Put(out, CodeOf(Next().text), 4);
  }
  auto it = mClasses.find(classID);
  // Fails before the body is read when no class binding exists for the ID.
  if (it == mClasses.end()) FailAt(line, "no layout declared for class '" + classText + "'");
  Expect("{");
  Value fields;
  fields.kind = Value::Record;
  fields.file = mFile;
  fields.line = line;
  std::vector<size_t> childStarts;
  std::vector<unsigned char> children;
  bool anyChild = false;
  while (!IsPunct("}")) {
    // A class ID inside the braces starts a child, encoded recursively into the separate child
    // buffer, so children may come between fields in any order.
    if (Peek().kind == Tok::Code) {
      anyChild = true;
      EncodeObject(children);
      continue;
    }
    int fieldLine = Peek().line;
    std::string name = ExpectName();
    for (auto& f : fields.fields)
      if (f.first == name) FailAt(fieldLine, "field '" + name + "' is given twice");
    Expect("=");
    fields.fields.push_back({name, ParseValue()});
    fields.fieldLines.push_back(fieldLine);
  }
  Next();
  std::vector<unsigned char> data;
  EncodeRecord(*it->second, fields, data);
  Put(out, CodeOf(kTagObject), 4);
  // The length covers the class ID and the data: six bytes of data give a length of 10.
  Put(out, data.size() + 4, 4);
  Put(out, classID, 4);
  out.insert(out.end(), data.begin(), data.end());
  // The begin and end tags are written only around at least one child.
  if (anyChild) {
    Put(out, CodeOf(kTagBegin), 4);
    out.insert(out.end(), children.begin(), children.end());
    Put(out, CodeOf(kTagEnd), 4);
  }
}

std::vector<unsigned char> Compiler::ReadFile(const std::string& name, int line) const {
  // An absolute name is used as given; any other is taken relative to the source file's folder.
  std::string path = !name.empty() && name[0] == '/' ? name : mFolder + "/" + name;
  std::error_code ec;
  // A directory or missing path is rejected before opening, with the same message as an unreadable
  // file.
  if (!std::filesystem::is_regular_file(path, ec)) FailAt(line, "cannot read file " + path);
  std::ifstream in(path, std::ios::binary);
  if (!in) FailAt(line, "cannot read file " + path);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
}

namespace {

// Width and height of a PNG from its header chunk; false when it is not a PNG.
bool PNGSize(const std::vector<unsigned char>& png, UInt32& width, UInt32& height) {
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // A PNG starts with the 8-byte signature, then the first chunk's 4-byte length and its type,
  // which must be IHDR.
  if (png.size() < 24 || !std::equal(sig, sig + 8, png.begin())) return false;
  if (!std::equal(png.begin() + 12, png.begin() + 16, "IHDR")) return false;
  auto get = [&](size_t i) {
    return (UInt32(png[i]) << 24) | (UInt32(png[i + 1]) << 16) | (UInt32(png[i + 2]) << 8) | png[i + 3];
  };
  // Width and height are the big-endian words at offsets 16 and 20, the start of the IHDR data.
  width = get(16);
  height = get(20);
  // A zero width or height counts as not a PNG.
  return width > 0 && height > 0;
}

}  // namespace

std::vector<unsigned char> Compiler::EncodeSpecial(ResType type, const Value& body) const {
  // Finds a given field by name, failing at the body's line when a required one is absent.
  auto field = [&](const char* name, bool required) -> const Value* {
    for (auto& [n, v] : body.fields)
      if (n == name) return &v;
    if (required) FailAt(body.line, std::string("field '") + name + "' has no value");
    return nullptr;
  };
  // Rejects any given field outside the allowed names, at that field's own line.
  auto only = [&](std::initializer_list<const char*> names) {
    for (size_t i = 0; i < body.fields.size(); ++i)
      if (std::none_of(names.begin(), names.end(),
                       [&](const char* n) { return body.fields[i].first == n; }))
        FailAt(body.fieldLines[i], "unknown field '" + body.fields[i].first + "'");
  };
  auto fileOf = [&](const Value* v) {
    if (v->kind != Value::String) FailAt(v->line, "expected a file name");
    return ReadFile(v->text, v->line);
  };
  std::vector<unsigned char> out;
  if (type == FourCC("PICT")) {
    // picture size (UInt16, low word), frame (Rect), then the PNG's bytes
    only({"file"});
    const Value* f = field("file", true);
    std::vector<unsigned char> png = fileOf(f);
    UInt32 w, h;
    if (!PNGSize(png, w, h)) FailAt(f->line, f->text + " is not a PNG file");
    // Both sides must fit the positive SInt16 range of the frame's coordinates.
    if (w > 32767 || h > 32767) FailAt(f->line, "picture larger than 32767 pixels");
    // Ten header bytes come before the PNG; only the low word of the total is stored, so a
    // 70000-byte PNG gives 70010 and stores 4474.
    size_t total = 10 + png.size();
    Put(out, total & 0xFFFF, 2);
    Put(out, 0, 2);
    Put(out, 0, 2);
    // The frame is written as top 0, left 0, bottom height, right width.
    Put(out, h, 2);
    Put(out, w, 2);
    out.insert(out.end(), png.begin(), png.end());
  } else if (type == FourCC("icns")) {
    // count (UInt16), then per image: width (UInt16), height (UInt16), length (UInt32), PNG
    only({"files"});
    const Value* f = field("files", true);
    if (f->kind != Value::List || f->items.empty()) FailAt(f->line, "expected a list of PNG files");
    // The image count is written as two bytes, ahead of each image's width, height, length and
    // bytes.
    Put(out, f->items.size(), 2);
    for (const Value& item : f->items) {
      std::vector<unsigned char> png = fileOf(&item);
      UInt32 w, h;
      if (!PNGSize(png, w, h)) FailAt(item.line, item.text + " is not a PNG file");
      if (w > 1024 || h > 1024) FailAt(item.line, "icon larger than 1024 pixels");
      Put(out, w, 2);
      Put(out, h, 2);
      Put(out, png.size(), 4);
      out.insert(out.end(), png.begin(), png.end());
    }
  } else if (type == FourCC("CURS")) {
    // 16 rows of data bits, 16 rows of mask bits, hot spot (v, h)
    only({"rows", "hotSpot"});
    const Value* rows = field("rows", true);
    if (rows->kind != Value::List || rows->items.size() != 16)
      FailAt(rows->line, "a cursor has 16 rows");
    std::vector<unsigned char> data, mask;
    for (const Value& row : rows->items) {
      if (row.kind != Value::String || row.text.size() != 16)
        FailAt(row.line, "a cursor row is a string of 16 of X (black), O (white), . (clear)");
      unsigned d = 0, m = 0;
      for (int i = 0; i < 16; ++i) {
        char c = row.text[size_t(i)];
        // Column 0 is the high bit of the row's word.
        unsigned bit = 0x8000u >> i;
        // X sets the data and the mask bit, O only the mask bit, and . neither.
        if (c == 'X') d |= bit, m |= bit;
        else if (c == 'O') m |= bit;
        else if (c != '.') FailAt(row.line, "a cursor row holds only X, O and .");
      }
      Put(data, d, 2);
      Put(mask, m, 2);
    }
    out = data;
    out.insert(out.end(), mask.begin(), mask.end());
    Type point;
    point.kind = Type::Point;
    const Value* hot = field("hotSpot", true);
    Encode(point, hot, out, hot->line);
    for (int k = 0; k < 2; ++k) {
      // The hot spot follows the 64 bytes of data and mask rows: v is read back from offset 64 and
      // h from 66.
      int v = SInt16((out[64 + 2 * size_t(k)] << 8) | out[65 + 2 * size_t(k)]);
      if (v < 0 || v > 15) FailAt(hot->line, "the hot spot lies inside the 16 × 16 cursor");
    }
  } else if (type == FourCC("snd ")) {
    // the WAV file's bytes as they are
    only({"file"});
    const Value* f = field("file", true);
    out = fileOf(f);
    // Only the RIFF tag and the WAVE form at offset 8 are checked; the rest is stored unexamined.
    if (out.size() < 12 || !std::equal(out.begin(), out.begin() + 4, "RIFF") ||
        !std::equal(out.begin() + 8, out.begin() + 12, "WAVE"))
      FailAt(f->line, f->text + " is not a WAV file");
  } else if (type == FourCC("scpt")) {
    // magic 'ZScr', version UInt16 (1), source length UInt32, source, chunk length UInt32 (0):
    // the script is compiled again from its source when loaded.
    only({"file", "source"});
    const Value* f = field("file", false);
    const Value* s = field("source", false);
    // Exactly one of file and source must be given.
    if ((f == nullptr) == (s == nullptr)) FailAt(body.line, "a script has either a file or a source");
    std::vector<unsigned char> src;
    if (f) src = fileOf(f);
    else if (s->kind != Value::String) FailAt(s->line, "expected the script's text");
    else src.assign(s->text.begin(), s->text.end());
    Put(out, FourCC("ZScr"), 4);
    Put(out, 1, 2);
    Put(out, src.size(), 4);
    out.insert(out.end(), src.begin(), src.end());
    Put(out, 0, 4);
  } else {
    // An empty result means the type has no built-in layout, which ParseResource reports; each
    // layout above always yields bytes.
    return {};
  }
  return out;
}

// resource 'TYPE' ID ["name"] [purgeable] [locked] [preload] { ... }
void Compiler::ParseResource() {
  Next();
  int line = Peek().line;
  if (Peek().kind != Tok::Code) Fail("expected a resource type");
  std::string typeText = Next().text;
  ResType type = CodeOf(typeText);
  Value idValue = ParseValue();
  // The ID may be a constant expression, but must fit SInt16.
  if (idValue.kind != Value::Int || idValue.tooBig || idValue.number < -32768 || idValue.number > 32767)
    FailAt(line, "a resource ID is an integer from -32768 to 32767");
  toolbox::resources::ResourceEntry entry;
  entry.type = type;
  entry.id = SInt16(idValue.number);
  if (Peek().kind == Tok::String) {
    int nameLine = Peek().line;
    entry.name = MacRoman(Next().text, nameLine);
    // The limit applies to the converted Mac Roman bytes, not to the UTF-8 source.
    if (entry.name.size() > 255) FailAt(nameLine, "resource name longer than 255 bytes");
    entry.hasName = true;
  }
  // Every name after the ID and optional name is taken as an attribute, and an unknown one is
  // reported at the resource's line.
  while (Peek().kind == Tok::Name) {
    std::string attr = Next().text;
    if (attr == "purgeable") entry.attributes |= resPurgeable;
    else if (attr == "locked") entry.attributes |= resLocked;
    else if (attr == "preload") entry.attributes |= resPreload;
    else FailAt(line, "unknown resource attribute '" + attr + "'");
  }
  // Type and ID together must be unique across all resources compiled so far.
  for (const auto& r : mResources)
    if (r.type == type && r.id == entry.id)
      FailAt(line, "resource '" + typeText + "' " + std::to_string(entry.id) + " is defined twice");
  auto bound = mResourceTypes.find(type);
  // A 'PPob' resource is written as an object stream only when no type binding exists for it; a
  // binding takes precedence.
  if (type == FourCC("PPob") && bound == mResourceTypes.end()) {
    // layout: version UInt16 (2), objects, end-of-stream tag
    Expect("{");
    // A version word of 2, then the objects, then the end-of-stream tag.
    Put(entry.data, 2, 2);
    while (!IsPunct("}")) EncodeObject(entry.data);
    Next();
    Put(entry.data, CodeOf(kTagEndOfStream), 4);
  } else if (bound != mResourceTypes.end()) {
    Value body = ParseValue();
    if (body.kind != Value::Record) FailAt(line, "expected { ... }");
    // Bound types are encoded as their record, with field checks and defaults.
    EncodeRecord(*bound->second, body, entry.data);
  } else {
    Value body = ParseValue();
    if (body.kind != Value::Record) FailAt(line, "expected { ... }");
    entry.data = EncodeSpecial(type, body);
    if (entry.data.empty()) FailAt(line, "no layout declared for resource type '" + typeText + "'");
  }
  mResources.push_back(std::move(entry));
}

}  // namespace rezc
