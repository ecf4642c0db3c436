#include "application/PendingLayoutClasses.h"

#include "framework/LView.h"
#include "framework/LWindow.h"
#include "framework/URegistrar.h"
#include "toolkit/LWindowSheet.h"

namespace application {
namespace {

template <class T>
void Plain(ClassIDT id) {
  URegistrar::RegisterClass<T>(id);
}

struct Row {
  PendingLayoutClass info;
  void (*registerClass)(ClassIDT id);
};

// Empty while every class the layouts name is part of the program.
const std::vector<Row> kRows = {};

std::vector<PendingLayoutClass> Infos() {
  std::vector<PendingLayoutClass> out;
  for (const Row& r : kRows) out.push_back(r.info);
  return out;
}

}  // namespace

std::span<const PendingLayoutClass> PendingLayoutClasses() {
  // Built on the first call and kept, so the returned span stays valid.
  static const std::vector<PendingLayoutClass> infos = Infos();
  return infos;
}

int RegisterPendingLayoutClasses() {
  int registered = 0;
  for (const Row& r : kRows) {
    // An ID already taken, by a real class or an earlier call, is left alone and not counted.
    if (URegistrar::IsRegistered(r.info.classID)) continue;
    r.registerClass(r.info.classID);
    ++registered;
  }
  return registered;
}

}  // namespace application
