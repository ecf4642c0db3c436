// The reference count shared by the Quartz objects: made with a count of one, retained and
// released by the caller the way Core Foundation objects are; freed at zero.
#pragma once

namespace toolbox::quartz {

class RefCounted {
 public:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;
  virtual ~RefCounted() = default;

  void Retain() { ++count_; }
  // Deletes the object when the last reference goes.
  void Release() {
    if (--count_ == 0) delete this;
  }
  int RetainCount() const { return count_; }

 private:
  int count_ = 1;
};

// Null-tolerant helpers for the C-style entry points.
template <typename T>
T* RetainObject(T* object) {
  if (object) object->Retain();
  return object;
}
inline void ReleaseObject(RefCounted* object) {
  if (object) object->Release();
}

}  // namespace toolbox::quartz
