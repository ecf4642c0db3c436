// The resource compiler: reads source files of the resource format (resources/README.md),
// checks every value against the record layouts the sources declare, and produces the
// resources' bytes, big-endian, ready for the binary resource file.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolbox/resources/ResourceFile.h"
#include "tools/rezc/RezLexer.h"

namespace rezc {

struct Record;

struct Type {
  enum Kind { Int, Bool, Bool16, OSType, PString, Char, Rect, Point, Align, RecordRef, List, Array };
  Kind kind = Int;
  int bytes = 0;          // Int: 1, 2, 4 or 8
  bool isSigned = false;  // Int
  int maxLength = 255;    // PString
  int alignment = 2;      // Align
  int arrayCount = 0;     // Array
  const Record* record = nullptr;
  std::shared_ptr<Type> element;  // List, Array
  std::shared_ptr<Type> count;    // List: the count's integer type
};

struct NamedValue;

struct Value {
  enum Kind { Int, String, Code, Bool, List, Record } kind = Int;
  long long number = 0;
  bool tooBig = false;
  std::string text;  // String (UTF-8) or Code
  std::vector<Value> items;
  std::vector<NamedValue> fields;  // a record's fields as given
  std::vector<int> fieldLines;
  std::string file;
  int line = 0;
};

// One field of a record value: its name (first) and value (second).
struct NamedValue {
  std::string first;
  Value second;
};

struct Field {
  std::string name;
  Type type;
  bool hasDefault = false;
  Value defaultValue;
};

struct Record {
  std::string name;
  std::vector<Field> fields;  // base record's fields first
};

class Compiler {
 public:
  // Compiles one source file; `text` is its content. Throws SourceError.
  void CompileSource(const std::string& path, const std::string& text);
  const std::vector<toolbox::resources::ResourceEntry>& Resources() const { return mResources; }

 private:
  // Parsing
  const Token& Peek(size_t ahead = 0) const;
  const Token& Next();
  bool IsPunct(const char* p) const;
  void Expect(const char* p);
  std::string ExpectName();
  [[noreturn]] void Fail(const std::string& what) const;
  [[noreturn]] void FailAt(int line, const std::string& what) const;

  void ParseRecord();
  void ParseConst();
  void ParseBinding(bool isClass);
  void ParseResource();
  Type ParseType();
  Value ParseValue();

  // Encoding
  void Encode(const Type& type, const Value* value, std::vector<unsigned char>& out,
              int line) const;
  void EncodeRecord(const Record& record, const Value& value, std::vector<unsigned char>& out) const;
  void EncodeObject(std::vector<unsigned char>& out);
  std::vector<unsigned char> EncodeSpecial(ResType type, const Value& body) const;
  std::string MacRoman(const std::string& utf8, int line) const;
  std::vector<unsigned char> ReadFile(const std::string& name, int line) const;

  std::string mFile;
  std::string mFolder;
  std::vector<Token> mTokens;
  size_t mPos = 0;
  std::map<std::string, std::unique_ptr<Record>> mRecords;
  std::map<std::string, long long> mConstants;
  std::map<ResType, const Record*> mClasses;        // layout class ID → its data
  std::map<ResType, const Record*> mResourceTypes;  // resource type → its data
  std::vector<toolbox::resources::ResourceEntry> mResources;
};

ResType CodeOf(const std::string& four);

}  // namespace rezc
