#include "framework/URegistrar.h"

#include <map>
#include <utility>

#include "framework/StreamError.h"

namespace {

struct Entry {
  URegistrar::Creator creator;
  ClassIDT defaultImpID = 0;
};

std::map<ClassIDT, Entry>& Table() {
  static std::map<ClassIDT, Entry> table;
  return table;
}

// Where each base lies in an object of a class, by the class's thrower and the base's type
// information (by address: a base whose information has two addresses is found twice).
using BaseKey = std::pair<void (*)(void*), const std::type_info*>;
std::map<BaseKey, std::ptrdiff_t>& Bases() {
  static std::map<BaseKey, std::ptrdiff_t> bases;
  return bases;
}

}  // namespace

std::optional<std::ptrdiff_t> SStreamObject::KnownBase(void (*thrower)(void*),
                                                       const std::type_info& base) {
  const auto& bases = Bases();
  auto it = bases.find({thrower, &base});
  if (it == bases.end()) return std::nullopt;
  return it->second;
}

void SStreamObject::RememberBase(void (*thrower)(void*), const std::type_info& base,
                                 std::ptrdiff_t offset) {
  Bases()[{thrower, &base}] = offset;
}

std::string ClassIDText(ClassIDT id) {
  std::string s = "'";
  for (int sh = 24; sh >= 0; sh -= 8) {
    char c = char((id >> sh) & 0xFF);
    s += (c >= 32 && c < 127) ? c : '?';
  }
  return s + "'";
}

void URegistrar::RegisterCreator(ClassIDT id, Creator creator, ClassIDT defaultImpID) {
  Table()[id] = Entry{std::move(creator), defaultImpID};
}

bool URegistrar::IsRegistered(ClassIDT id) { return Table().count(id) != 0; }

ClassIDT URegistrar::DefaultImpID(ClassIDT id) {
  auto it = Table().find(id);
  return it == Table().end() ? 0 : it->second.defaultImpID;
}

size_t URegistrar::CountClasses() { return Table().size(); }

void URegistrar::UnregisterAll() { Table().clear(); }

SStreamObject URegistrar::CreateObject(ClassIDT id, LStream* stream, ClassIDT impID) {
  auto it = Table().find(id);
  if (it == Table().end())
    framework::ThrowStreamError(SInt32(FourCC("nilP")), "CreateObject", "URegistrar", __LINE__,
                                "class ID " + ClassIDText(id) + " is not registered");
  // Copy the creator: a constructor may register classes while it runs.
  Creator creator = it->second.creator;
  return creator(stream, impID ? impID : it->second.defaultImpID);
}
