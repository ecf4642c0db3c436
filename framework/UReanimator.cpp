/*
 * Builds a tree of framework objects from a layout resource. The layout is a version word followed
 * by tagged records read in one loop: objects made through URegistrar, begs/ends markers that open
 * and close a level of sub-objects, an 'imp ' implementation ID for the next object, and end. to
 * finish. While a level is open, the default view, commander and attachable point at its
 * container, and each level restores the defaults it replaced when it closes. On any failure the
 * defaults are put back and the top-level objects already made are deleted. LinkListenerToControls
 * separately reads a 'RidL' list of pane IDs.
 */
#include "framework/UReanimator.h"

#include <cstring>
#include <vector>

#include "framework/LAttachable.h"
#include "framework/LAttachment.h"
#include "framework/LBroadcaster.h"
#include "framework/LCommander.h"
#include "framework/LDataStream.h"
#include "framework/LListener.h"
#include "framework/LPane.h"
#include "framework/LView.h"
#include "framework/StreamError.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"

namespace {

constexpr OSType kTagObject = FourCC("objd");
constexpr OSType kTagBegin = FourCC("begs");
constexpr OSType kTagEnd = FourCC("ends");
constexpr OSType kTagImp = FourCC("imp ");
constexpr OSType kTagEndOfStream = FourCC("end.");
constexpr ExceptionCode kNilP = FourCC("nilP");

// Every format error leaves as a stream error with mapReadErr and this text; it never returns.
[[noreturn]] void Corrupt(const std::string& what) {
  framework::ThrowStreamError(mapReadErr, "ObjectsFromStream", "UReanimator", __LINE__,
                              "corrupt layout: " + what);
}

// Puts the defaults the layout changes back as they were, however reading ends.
struct SaveDefaults {
  LView* view = LPane::GetDefaultView();
  LCommander* commander = LCommander::GetDefaultCommander();
  LAttachable* attachable = LAttachable::GetDefaultAttachable();
  void Restore() const {
    LPane::SetDefaultView(view);
    LCommander::SetDefaultCommander(commander);
    LAttachable::SetDefaultAttachable(attachable);
  }
};

// There is one entry per open begs/ends nesting; index 0 is the top level, whose container stays
// empty.
struct Level {
  SStreamObject container;  // the object whose sub-objects these are (empty at the top)
  SStreamObject last;       // the object read last at this level
  SaveDefaults saved;       // the defaults before this level was opened
};

// A pane inside a view and a commander under a super commander are deleted with them.
bool HasOwner(const SStreamObject& object) {
  // An object with neither a superview nor a super commander would be left with no owner once
  // reading moves on.
  if (LPane* pane = object.As<LPane>(); pane && pane->GetSuperView()) return true;
  if (LCommander* commander = object.As<LCommander>(); commander && commander->GetSuperCommander())
    return true;
  return false;
}

// Copies the resource's bytes so that nothing a constructor does to the resource matters.
std::vector<unsigned char> ResourceBytes(ResType type, ResIDT id, const char* function) {
  Handle h = GetResource(type, id);
  if (!h) {
    OSErr err = ResError();
    framework::ThrowStreamError(err ? err : resNotFound, function, "UReanimator", __LINE__,
                                ResErrorMessage());
  }
  return std::vector<unsigned char>(*h, *h + GetHandleSize(h));
}

}  // namespace

void UReanimator::ThrowNotA() {
  framework::ThrowStreamError(kNilP, "ReadObjects", "UReanimator", __LINE__,
                              "the layout's top object is not of the class asked for");
}

SStreamObject UReanimator::ReadObjects(ResType type, ResIDT id) {
  std::vector<unsigned char> bytes = ResourceBytes(type, id, "ReadObjects");
  LDataStream stream(static_cast<const void*>(bytes.data()), SInt32(bytes.size()));
  return ObjectsFromStream(&stream);
}

SStreamObject UReanimator::ObjectsFromStream(LStream* stream) {
  SaveDefaults outer;
  std::vector<Level> levels(1);
  std::vector<SStreamObject> topLevel;  // deleted if reading fails
  SStreamObject root;
  try {
    UInt16 version;
    *stream >> version;
    // Only kLayoutVersion is accepted, and any other version is refused before an object is made.
    if (version != kLayoutVersion) Corrupt("version " + std::to_string(version));
    ClassIDT pendingImp = 0;
    bool ended = false;
    while (!ended) {
      OSType tag;
      *stream >> tag;
      if (tag == kTagObject) {
        SInt32 length;
        ClassIDT classID;
        *stream >> length;
        // The length counts the class ID too, hence the minimum of 4. For example, a length of 10
        // is a 4-byte class ID and 6 bytes of object data.
        if (length < 4 || length > stream->RemainingBytes())
          Corrupt("object length " + std::to_string(length) + " with " +
                  std::to_string(stream->RemainingBytes()) + " bytes left");
        *stream >> classID;
        std::vector<unsigned char> data(size_t(length - 4));
        stream->ReadData(data.data(), length - 4);
        // Each object reads from its own stream of exactly its bytes, so its constructor cannot
        // move the outer stream off the next tag.
        LDataStream objectData(static_cast<const void*>(data.data()), SInt32(data.size()));
        SStreamObject object = URegistrar::CreateObject(classID, &objectData, pendingImp);
        // An 'imp ' tag applies only to the object right after it.
        pendingImp = 0;
        // A class for which the registrar returns nothing is skipped; its bytes are already
        // consumed.
        if (!object) continue;
        Level& level = levels.back();
        bool attached = false;
        if (LAttachment* attachment = object.As<LAttachment>()) {
          LAttachable* host = level.last.As<LAttachable>();
          if (!host) host = level.container.As<LAttachable>();
          // At the top level, an attachment with no object before it goes to the default
          // attachable the caller set.
          if (!host && levels.size() == 1) host = LAttachable::GetDefaultAttachable();
          if (host) {
            host->AddAttachment(attachment, nullptr, true);
            attached = true;
          }
        }
        // The first object is exempt because it is the root handed to the caller.
        if (root && !attached && !HasOwner(object)) {
          // Nothing would ever delete it: a layout's objects belong to the first one.
          std::string what = ClassIDText(object.GetClassID());
          object.Delete();
          Corrupt("object " + what + " belongs to no view, commander or host");
        }
        // Only unattached top-level objects are kept for the failure path; attachments are left to
        // their host.
        if (levels.size() == 1 && !attached) topLevel.push_back(object);
        if (!root) root = object;
        // An attachment never becomes last, so a following attachment or begs refers to the object
        // before it.
        if (!attached) level.last = object;
      } else if (tag == kTagBegin) {
        Level& level = levels.back();
        if (!level.last) Corrupt("sub-objects with no object before them");
        Level inner;
        inner.container = level.last;
        if (LView* view = inner.container.As<LView>()) LPane::SetDefaultView(view);
        if (LCommander* commander = inner.container.As<LCommander>())
          LCommander::SetDefaultCommander(commander);
        if (LAttachable* host = inner.container.As<LAttachable>())
          LAttachable::SetDefaultAttachable(host);
        levels.push_back(inner);
      } else if (tag == kTagEnd) {
        if (levels.size() == 1) Corrupt("end of sub-objects without a beginning");
        // This puts back the defaults that were in force when this level's begs was read.
        levels.back().saved.Restore();
        levels.pop_back();
      } else if (tag == kTagImp) {
        *stream >> pendingImp;
      } else if (tag == kTagEndOfStream) {
        // An end. inside an open level is refused rather than leaving the inner defaults in place.
        if (levels.size() != 1) Corrupt("sub-objects not ended");
        ended = true;
      } else {
        Corrupt("unknown tag " + ClassIDText(tag));
      }
    }
  } catch (...) {
    // The defaults are restored from the copy taken on entry, whatever level was open when reading
    // stopped.
    outer.Restore();
    // Panes inside a deleted view go with it; owned attachments go with their host.
    for (auto it = topLevel.rbegin(); it != topLevel.rend(); ++it) {
      LPane* pane = it->As<LPane>();
      if (pane && pane->GetSuperView()) continue;  // deleted by its view
      it->Delete();
    }
    throw;
  }
  outer.Restore();
  // An empty layout (a version followed directly by end.) reaches here with root still empty.
  if (!root)
    framework::ThrowStreamError(kNilP, "ObjectsFromStream", "UReanimator", __LINE__,
                                "the layout holds no object");
  return root;
}

void UReanimator::LinkListenerToControls(LListener* listener, LView* view, ResIDT linkListID) {
  std::vector<unsigned char> bytes = ResourceBytes(FourCC("RidL"), linkListID, "LinkListenerToControls");
  // The resource is read before this check, so a missing one throws; when either pointer is null,
  // nothing is linked.
  if (!listener || !view) return;
  LDataStream stream(static_cast<const void*>(bytes.data()), SInt32(bytes.size()));
  SInt16 count;
  stream >> count;
  for (SInt16 i = 0; i < count; ++i) {
    PaneIDT id;
    stream >> id;
    // An ID that finds no pane, or a pane that is not a broadcaster, is skipped without error.
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(view->FindPaneByID(id)))
      broadcaster->AddListener(listener);
  }
}
