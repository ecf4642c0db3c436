// The layout reader: builds the objects of a layout ('PPob') from their class IDs through
// the class registry, nesting panes into the views that open a sub-object level, giving
// control panes their implementation ID and attaching attachments to the object read
// before them. Also links a listener to the controls a link list ('RidL') names.
//
// A layout stream: UInt16 version (2), then tags (big-endian OSTypes):
//   'objd' SInt32 length, class ID, data   one object; its constructor gets a stream over
//                                          exactly its data (length counts class ID + data)
//   'imp ' class ID                        implementation ID of the next object
//   'begs' … 'ends'                        sub-objects of the object just read
//   'end.'                                 end of the layout
// A truncated or corrupt layout throws (eofErr, mapReadErr) after deleting what was built.
#pragma once

#include "framework/FrameworkTypes.h"
#include "framework/URegistrar.h"
#include "toolbox/base/MacTypes.h"

class LListener;
class LStream;
class LView;

class UReanimator {
 public:
  inline static constexpr UInt16 kLayoutVersion = 2;

  // The first top-level object of layout (type, id); throws when the resource is missing
  // (the Resource Manager's error, or resNotFound) or the layout yields no object ('nilP').
  static SStreamObject ReadObjects(ResType type, ResIDT id);
  template <class T>
  static T* ReadObjects(ResType type, ResIDT id) {
    return As<T>(ReadObjects(type, id));
  }
  // The same from a stream holding a layout.
  static SStreamObject ObjectsFromStream(LStream* stream);

  // Links the listener to every broadcaster inside `view` whose pane ID the link list names;
  // IDs that name no pane, or a pane that broadcasts nothing, are skipped. A missing list
  // throws resNotFound.
  static void LinkListenerToControls(LListener* listener, LView* view, ResIDT linkListID);

 private:
  // The root as a T; a root of another class is deleted and 'nilP' thrown.
  template <class T>
  static T* As(SStreamObject root) {
    T* t = root.As<T>();
    if (!t) {
      root.Delete();
      ThrowNotA();
    }
    return t;
  }
  [[noreturn]] static void ThrowNotA();
};
