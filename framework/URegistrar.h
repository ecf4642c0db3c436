// The class registry: a map from a layout object's class ID to the constructor that builds
// that class from a stream. Registering an ID again replaces its constructor. Objects come
// back as SStreamObject, which knows the made object's exact type and converts it safely to
// any of its public bases (As<LPane>(), As<LAttachment>(), …), so that no caller casts an
// untyped pointer.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "toolbox/base/MacTypes.h"

class LStream;
using ClassIDT = FourCharCode;

// An object a stream constructor made.
class SStreamObject {
 public:
  SStreamObject() = default;
  template <class T>
  static SStreamObject Of(T* object, ClassIDT classID) {
    SStreamObject o;
    o.mObject = const_cast<void*>(static_cast<const void*>(object));
    o.mClassID = classID;
    if (object) {
      o.mThrow = [](void* p) { throw static_cast<T*>(p); };
      o.mDelete = [](void* p) { delete static_cast<T*>(p); };
      // Every object of exactly its static class has each of its bases at the same place.
      if constexpr (std::is_polymorphic_v<T>) o.mExactClass = typeid(*object) == typeid(T);
    }
    return o;
  }

  explicit operator bool() const { return mObject != nullptr; }
  ClassIDT GetClassID() const { return mClassID; }

  // The object seen as a U (a public, unambiguous base or the class itself), or nullptr.
  // Uses the language's own conversion of a thrown pointer to a base pointer, which is
  // exact also for virtual and multiple bases. For an object of exactly its class the
  // answer, where the base lies in the object, is kept for the next object of the class.
  template <class U>
  U* As() const {
    if (!mObject) return nullptr;
    if (mExactClass) {
      if (const std::optional<std::ptrdiff_t> known = KnownBase(mThrow, typeid(U)))
        return *known == kNoBase ? nullptr
                                 : reinterpret_cast<U*>(static_cast<char*>(mObject) + *known);
    }
    U* found = nullptr;
    try {
      mThrow(mObject);
    } catch (U* asU) {
      found = asU;
    } catch (...) {
    }
    if (mExactClass)
      RememberBase(mThrow, typeid(U),
                   found ? reinterpret_cast<const char*>(found) - static_cast<const char*>(mObject)
                         : kNoBase);
    return found;
  }

  // Deletes the object through its own type; the SStreamObject becomes empty.
  void Delete() {
    if (mObject && mDelete) mDelete(mObject);
    mObject = nullptr;
  }

 private:
  static constexpr std::ptrdiff_t kNoBase = PTRDIFF_MIN;  // not a base of the class
  // Where a base lies in an object of the class whose thrower is given, when found before.
  static std::optional<std::ptrdiff_t> KnownBase(void (*thrower)(void*),
                                                 const std::type_info& base);
  static void RememberBase(void (*thrower)(void*), const std::type_info& base,
                           std::ptrdiff_t offset);

  void* mObject = nullptr;
  void (*mThrow)(void*) = nullptr;
  void (*mDelete)(void*) = nullptr;
  ClassIDT mClassID = 0;
  bool mExactClass = false;
};

class URegistrar {
 public:
  // impID: the implementation class ID a control pane builds its implementation from.
  using Creator = std::function<SStreamObject(LStream* stream, ClassIDT impID)>;

  // `new T(stream)` for class ID `id`.
  template <class T>
  static void RegisterClass(ClassIDT id) {
    RegisterCreator(id, [id](LStream* s, ClassIDT) { return SStreamObject::Of(new T(s), id); });
  }
  // A creator function of the class, e.g. a static CreateFromStream.
  template <class T>
  static void RegisterClass(ClassIDT id, T* (*creator)(LStream*)) {
    RegisterCreator(id, [id, creator](LStream* s, ClassIDT) { return SStreamObject::Of(creator(s), id); });
  }
  // `new T(stream, impID)` for control panes: impID is the layout's implementation ID when
  // it names one, else defaultImpID.
  template <class T>
  static void RegisterClassWithImp(ClassIDT id, ClassIDT defaultImpID) {
    RegisterCreator(
        id, [id](LStream* s, ClassIDT imp) { return SStreamObject::Of(new T(s, imp), id); },
        defaultImpID);
  }

  static void RegisterCreator(ClassIDT id, Creator creator, ClassIDT defaultImpID = 0);
  static bool IsRegistered(ClassIDT id);
  static ClassIDT DefaultImpID(ClassIDT id);  // 0 when none or not registered
  static size_t CountClasses();
  static void UnregisterAll();  // for tests

  // Builds an object of class `id` from the stream. impID 0 means the registered default.
  // An unregistered ID throws the framework error 'nilP' naming the class.
  static SStreamObject CreateObject(ClassIDT id, LStream* stream, ClassIDT impID = 0);

  template <class T>
  static T* CreateObjectAs(ClassIDT id, LStream* stream, ClassIDT impID = 0);
};

std::string ClassIDText(ClassIDT id);  // 'view' as text, for messages

template <class T>
T* URegistrar::CreateObjectAs(ClassIDT id, LStream* stream, ClassIDT impID) {
  SStreamObject o = CreateObject(id, stream, impID);
  T* t = o.As<T>();
  if (!t) o.Delete();
  return t;
}
