/*
 * Runs one XDND drag from the source side on a private X connection. Run publishes the offer's
 * types on a hidden source window, takes XdndSelection and grabs the pointer. It then loops on
 * events: Follow picks the aware window under the pointer and sends enter, position and leave
 * messages, while Serve answers the targets' data requests. After the release, Run waits for the
 * target's last status and sends the drop if the target accepted. It then waits for XdndFinished
 * and gives up the selection. Impl holds the connection, the interned atoms and the state of the
 * drag in progress.
 */
#include "toolbox/host/XdndSource.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <string>
#include <vector>

namespace toolbox::host {

namespace {

// The highest protocol version offered; Enter lowers it to the target's own version when that is
// older.
constexpr long kVersion = 5;
// How long a target may take to answer a drop before the drag is given up.
constexpr auto kFinishTimeout = std::chrono::seconds(10);

using Clock = std::chrono::steady_clock;

// "file://host/a/b%20c/name" → "/a/b c" (the folder of the named file); empty when the
// text is no local file URI.
std::string FolderOfFileURI(const std::string& uri) {
  const std::string scheme = "file://";
  if (uri.compare(0, scheme.size(), scheme) != 0) return {};
  const std::size_t slash = uri.find('/', scheme.size());
  if (slash == std::string::npos) return {};
  std::string path;
  for (std::size_t i = slash; i < uri.size(); ++i) {
    const char c = uri[i];
    // A '%' with fewer than two characters after it is kept literally. A bad hex pair, or "%00",
    // rejects the whole URI.
    if (c == '%' && i + 2 < uri.size()) {
      const std::string hex = uri.substr(i + 1, 2);
      char* end = nullptr;
      const long v = std::strtol(hex.c_str(), &end, 16);
      if (end != hex.c_str() + 2 || v == 0) return {};
      path += static_cast<char>(v);
      i += 2;
    } else if (c == '\r' || c == '\n' || c == '\0') {
      break;
    } else {
      path += c;
    }
  }
  const std::size_t last = path.rfind('/');
  if (last == std::string::npos) return {};
  // A path such as "/name" has its slash at 0 and gives "/".
  return last == 0 ? "/" : path.substr(0, last);
}

}  // namespace

// The connection, the atoms interned once by the constructor, and the state of the current drag.
// Run sets offer and types at its start and clears offer before it returns.
struct XdndSource::Impl {
  Display* dpy = nullptr;
  Window root = 0;
  Window source = 0;
  Window own = 0;
  Atom aware, enter, position, status, leave, drop, finished, selection, typeList, actionCopy,
      actionDirectSave, directSave, textPlain, targets;

  Window target = 0;       // the window the drag is over now (XDND-aware), or 0
  long targetVersion = 0;
  bool overOwn = false;
  // True from a position message until the target's status arrives.
  bool waitingStatus = false;
  // A move came in while waiting, and must be sent once the status arrives.
  bool positionPending = false;
  // Bit 0 of the target's last status: whether it would take a drop.
  bool accepted = false;
  int rootX = 0, rootY = 0;
  // The time of the latest pointer event, passed in the position and drop messages; CurrentTime
  // until one arrives.
  Time lastTime = CurrentTime;

  // Points into the caller's offer, so it is valid only during Run.
  const DesktopDragOffer* offer = nullptr;
  // The offered type atoms in order, with the direct-save type first when there is one.
  std::vector<Atom> types;

  Atom Intern(const char* name) { return XInternAtom(dpy, name, False); }

  // Every XDND message is a 32-bit ClientMessage of five longs. With an empty event mask,
  // XSendEvent delivers it to the client that created `to`.
  void Send(Window to, Atom type, long l0, long l1, long l2, long l3, long l4) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.display = dpy;
    e.xclient.window = to;
    e.xclient.message_type = type;
    e.xclient.format = 32;
    e.xclient.data.l[0] = l0;
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    XSendEvent(dpy, to, False, NoEventMask, &e);
  }

  // The XDND version a window announces, 0 when it takes no drags.
  long AwareVersion(Window w) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long version = 0;
    if (XGetWindowProperty(dpy, w, aware, 0, 1, False, XA_ATOM, &type, &format, &count, &after,
                           &data) == Success &&
        type == XA_ATOM && format == 32 && count == 1) {
      // Xlib returns 32-bit property items as longs, hence the unsigned long read. Any other type,
      // format or count leaves version at 0.
      version = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data) XFree(data);
    return version;
  }

  // The topmost XDND-aware window under the root point, walking down from the root.
  Window AwareUnder(int x, int y, long* version) {
    // Each step asks which child of the current window contains the point and descends into it, to
    // at most 32 levels.
    Window w = root;
    for (int depth = 0; depth < 32; ++depth) {
      Window child = 0;
      int cx = 0, cy = 0;
      if (!XTranslateCoordinates(dpy, root, w, x, y, &cx, &cy, &child) || child == None) break;
      w = child;
      // The first aware window on the way down is taken, so a frame that carries XdndAware stops
      // the search. Versions below 3 do not count as aware.
      if (const long v = AwareVersion(w); v >= 3) {
        *version = v;
        return w;
      }
    }
    *version = 0;
    return 0;
  }

  // Direct save is offered only when the offer has a save callback and no data to send.
  Atom Action() const { return offer->save && offer->data.empty() ? actionDirectSave : actionCopy; }

  void SendPosition() {
    if (!target) return;
    // Only one position message may be outstanding at a time. While waiting, the move is only
    // noted, and SendPosition runs again when the status arrives.
    if (waitingStatus) {
      positionPending = true;
      return;
    }
    // l[2] packs the root x into the high 16 bits and y into the low 16; for example, (100, 200)
    // gives 0x006400C8. l[3] carries the time and l[4] the action.
    Send(target, position, static_cast<long>(source), 0, (long(rootX) << 16) | (rootY & 0xFFFF),
         static_cast<long>(lastTime), static_cast<long>(Action()));
    waitingStatus = true;
    positionPending = false;
  }

  void Enter(Window w, long version) {
    target = w;
    targetVersion = std::min(version, kVersion);
    accepted = false;
    waitingStatus = false;
    Atom shown[3] = {None, None, None};
    // Only three types fit in the message. Bit 0 of l[1] tells the target to read the rest from
    // XdndTypeList on the source window, which Run sets before following.
    for (std::size_t i = 0; i < types.size() && i < 3; ++i) shown[i] = types[i];
    Send(target, enter, static_cast<long>(source),
         (targetVersion << 24) | (types.size() > 3 ? 1 : 0), static_cast<long>(shown[0]),
         static_cast<long>(shown[1]), static_cast<long>(shown[2]));
  }

  // Also drops any wait for a status, since Run ignores a status from a window that is no longer
  // the target.
  void LeaveTarget() {
    if (target) Send(target, leave, static_cast<long>(source), 0, 0, 0, 0);
    target = 0;
    accepted = false;
    waitingStatus = false;
    positionPending = false;
  }

  void Follow(int x, int y) {
    rootX = x;
    rootY = y;
    long version = 0;
    const Window under = AwareUnder(x, y, &version);
    // The host's own window is never entered: over it the drag has no target, and overOwn lets Run
    // report ReleasedInside.
    overOwn = under == own && own != 0;
    const Window next = overOwn ? 0 : under;
    // On a change of target, the old target gets a leave and the new one an enter, both before the
    // position is sent.
    if (next != target) {
      LeaveTarget();
      if (next) Enter(next, version);
    }
    SendPosition();
  }

  // Hands the data of a type to the program that asked; the reply says where it is.
  void Serve(const XSelectionRequestEvent& r) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = dpy;
    reply.requestor = r.requestor;
    reply.selection = r.selection;
    reply.target = r.target;
    reply.time = r.time;
    reply.property = None;
    // A requestor that names no property gets the data in a property named after the target atom.
    const Atom property = r.property != None ? r.property : r.target;
    // The largest property one request can carry: the server's limit, in 4-byte units, times 4,
    // less 256 bytes of room for the request itself.
    const long maxBytes =
        (XExtendedMaxRequestSize(dpy) ? XExtendedMaxRequestSize(dpy) : XMaxRequestSize(dpy)) * 4 -
        256;
    // A request for another selection, or one arriving while no offer is set, gets a reply whose
    // property is None, which refuses it.
    if (r.selection == selection && offer) {
      // The TARGETS answer lists the offered types and TARGETS itself.
      if (r.target == targets) {
        std::vector<Atom> all = types;
        all.push_back(targets);
        XChangeProperty(dpy, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(all.data()), int(all.size()));
        reply.property = property;
      } else if (r.target == directSave && offer->save) {
        // The target has written the file's URI into our property: the folder is its own.
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::string uri;
        // Read from the source window, where the direct-save property lives; at most 4096 32-bit
        // units, that is 16 KiB.
        if (XGetWindowProperty(dpy, source, directSave, 0, 4096, False, AnyPropertyType, &type,
                               &format, &count, &after, &data) == Success &&
            format == 8 && data) {
          uri.assign(reinterpret_cast<char*>(data), count);
        }
        if (data) XFree(data);
        const std::string folder = FolderOfFileURI(uri);
        // The one-byte answer is "S" when the save callback reports success for the decoded
        // folder, and "E" otherwise.
        const char* answer = !folder.empty() && offer->save(folder) ? "S" : "E";
        XChangeProperty(dpy, r.requestor, property, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(answer), 1);
        reply.property = property;
      } else {
        for (const DesktopDragOffer::Data& d : offer->data) {
          // Types are matched by interning each offered name again and comparing atoms.
          if (Intern(d.type.c_str()) != r.target) continue;
          // Data is not split across requests, so the reply keeps property None and the request
          // fails.
          if (static_cast<long>(d.bytes.size()) > maxBytes) break;  // too big for one request
          XChangeProperty(dpy, r.requestor, property, r.target, 8, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(d.bytes.data()),
                          int(d.bytes.size()));
          reply.property = property;
          break;
        }
      }
    }
    // A reply goes out on every path, and is flushed at once because the requestor is waiting for
    // it.
    XSendEvent(dpy, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(dpy);
  }

  // Waits for the next event up to `ms` milliseconds; false when none came.
  bool Next(XEvent* e, int ms) {
    // Flushing first makes queued messages reach the server before blocking. The connection's
    // descriptor is then polled for up to `ms` milliseconds.
    if (XPending(dpy) == 0) {
      XFlush(dpy);
      pollfd p{ConnectionNumber(dpy), POLLIN, 0};
      // The flush may already have read events into Xlib's queue, hence the second XPending check.
      if (poll(&p, 1, ms) <= 0 && XPending(dpy) == 0) return false;
    }
    XNextEvent(dpy, e);
    return true;
  }
};

// If the display cannot be opened, nothing else is set up: IsOpen reports false, and Run returns
// an empty result at once.
XdndSource::XdndSource(const std::string& display, unsigned long ownWindow) : impl_(new Impl) {
  Impl& s = *impl_;
  s.dpy = XOpenDisplay(display.empty() ? nullptr : display.c_str());
  if (!s.dpy) return;
  s.own = ownWindow;
  s.root = DefaultRootWindow(s.dpy);
  // An unmapped 1×1 window off the screen acts as the drag's source. It owns the selection and
  // carries the type list and the direct-save name.
  s.source = XCreateSimpleWindow(s.dpy, s.root, -10, -10, 1, 1, 0, 0, 0);
  s.aware = s.Intern("XdndAware");
  s.enter = s.Intern("XdndEnter");
  s.position = s.Intern("XdndPosition");
  s.status = s.Intern("XdndStatus");
  s.leave = s.Intern("XdndLeave");
  s.drop = s.Intern("XdndDrop");
  s.finished = s.Intern("XdndFinished");
  s.selection = s.Intern("XdndSelection");
  s.typeList = s.Intern("XdndTypeList");
  s.actionCopy = s.Intern("XdndActionCopy");
  s.actionDirectSave = s.Intern("XdndActionDirectSave");
  s.directSave = s.Intern("XdndDirectSave0");
  s.textPlain = s.Intern("text/plain");
  s.targets = s.Intern("TARGETS");
}

// impl_ is allocated even when the display failed to open, so it is always deleted.
XdndSource::~XdndSource() {
  if (impl_->dpy) {
    if (impl_->source) XDestroyWindow(impl_->dpy, impl_->source);
    XCloseDisplay(impl_->dpy);
  }
  delete impl_;
}

bool XdndSource::IsOpen() const { return impl_->dpy != nullptr; }

DesktopDragResult XdndSource::Run(const DesktopDragOffer& offer) {
  Impl& s = *impl_;
  DesktopDragResult result;
  // No connection, or an empty offer, gives a default result without touching the pointer.
  if (!s.dpy || offer.Empty()) return result;
  s.offer = &offer;
  s.types.clear();
  if (offer.save) s.types.push_back(s.directSave);
  for (const DesktopDragOffer::Data& d : offer.data) s.types.push_back(s.Intern(d.type.c_str()));
  // XdndTypeList holds the full list, for targets told in the enter message that more than three
  // types exist.
  XChangeProperty(s.dpy, s.source, s.typeList, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(s.types.data()), int(s.types.size()));
  if (offer.save) {
    // The direct-save property holds the suggested file name as text/plain. A target writes the
    // file's URI back into it before asking for the data.
    XChangeProperty(s.dpy, s.source, s.directSave, s.textPlain, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offer.saveName.data()),
                    int(offer.saveName.size()));
  }
  // Owning XdndSelection makes the targets' data requests arrive here as SelectionRequest events.
  XSetSelectionOwner(s.dpy, s.selection, s.source, CurrentTime);

  // The pointer is ours until the release; the host let its own grab go just before, so a
  // refusal means it is still on its way out.
  int grab = GrabSuccess + 1;
  // Up to 50 tries, 10 ms apart: about half a second for the host's grab to go.
  for (int tries = 0; tries < 50 && grab != GrabSuccess; ++tries) {
    grab = XGrabPointer(s.dpy, s.root, False,
                        ButtonReleaseMask | ButtonPressMask | PointerMotionMask, GrabModeAsync,
                        GrabModeAsync, None, None, CurrentTime);
    if (grab != GrabSuccess) {
      pollfd none{-1, 0, 0};
      // A poll with no descriptors only sleeps.
      poll(&none, 0, 10);
    }
  }
  // Where the pointer is, and whether the button is still held.
  auto held = [&](int* px, int* py) {
    Window rootBack = 0, child = 0;
    int wx = 0, wy = 0;
    unsigned int mask = 0;
    XQueryPointer(s.dpy, s.root, &rootBack, &child, px, py, &wx, &wy, &mask);
    // The right button counts too, because the host treats it as the mouse button as well.
    return (mask & (Button1Mask | Button3Mask)) != 0;
  };
  int x = 0, y = 0;
  // Without the pointer no release would ever come: the drag ends where it is.
  bool released = !held(&x, &y) || grab != GrabSuccess;
  releaseX_ = x;
  releaseY_ = y;
  // The first Follow enters whatever lies under the pointer at the start, before any motion
  // arrives.
  if (!released) s.Follow(x, y);

  // Follows the pointer until the button goes up.
  while (!released) {
    XEvent e;
    // After 100 ms without events, the pointer's state is queried directly.
    if (!s.Next(&e, 100)) {
      // A release that never reached us (another client took the pointer) ends it too.
      if (!held(&x, &y)) {
        releaseX_ = x;
        releaseY_ = y;
        s.Follow(x, y);
        released = true;
      }
      continue;
    }
    switch (e.type) {
      case MotionNotify: {
        while (XCheckTypedEvent(s.dpy, MotionNotify, &e)) {}  // only the latest counts
        s.lastTime = e.xmotion.time;
        s.Follow(e.xmotion.x_root, e.xmotion.y_root);
        break;
      }
      case ButtonRelease:
        s.lastTime = e.xbutton.time;
        releaseX_ = e.xbutton.x_root;
        releaseY_ = e.xbutton.y_root;
        s.Follow(releaseX_, releaseY_);
        released = true;
        break;
      case ClientMessage:
        // Only a status from the current target counts; bit 0 of l[1] says whether it will take a
        // drop.
        if (e.xclient.message_type == s.status &&
            static_cast<Window>(e.xclient.data.l[0]) == s.target) {
          s.waitingStatus = false;
          s.accepted = (e.xclient.data.l[1] & 1) != 0;
          // A move held back while waiting for this status is sent now.
          if (s.positionPending) s.SendPosition();
        }
        break;
      case SelectionRequest:
        // Targets may ask for data while the drag is still moving, so requests are served inside
        // the loop too.
        s.Serve(e.xselectionrequest);
        break;
      default:
        break;
    }
  }
  XUngrabPointer(s.dpy, CurrentTime);
  XFlush(s.dpy);

  if (s.overOwn) {
    result.end = DesktopDragEnd::ReleasedInside;
  } else if (!s.target) {
    result.end = DesktopDragEnd::NotTaken;
  } else {
    // The target's last answer may still be on its way: wait for it before deciding.
    const auto statusBy = Clock::now() + std::chrono::seconds(2);
    while (s.waitingStatus && Clock::now() < statusBy) {
      XEvent e;
      if (!s.Next(&e, 50)) continue;
      if (e.type == ClientMessage && e.xclient.message_type == s.status) {
        s.waitingStatus = false;
        s.accepted = (e.xclient.data.l[1] & 1) != 0;
      } else if (e.type == SelectionRequest) {
        s.Serve(e.xselectionrequest);
      }
    }
    // Without a positive status no drop is sent, and the target is told the drag left.
    if (!s.accepted) {
      s.LeaveTarget();
      result.end = DesktopDragEnd::Refused;
    } else {
      // l[2] carries the time of the last pointer event.
      s.Send(s.target, s.drop, static_cast<long>(s.source), 0, static_cast<long>(s.lastTime),
             0, 0);
      // The target asks for the data, then says it has finished.
      result.end = DesktopDragEnd::Refused;
      const auto by = Clock::now() + kFinishTimeout;
      bool done = false;
      while (!done && Clock::now() < by) {
        XEvent e;
        if (!s.Next(&e, 50)) continue;
        if (e.type == SelectionRequest) {
          s.Serve(e.xselectionrequest);
        } else if (e.type == ClientMessage && e.xclient.message_type == s.finished &&
                   static_cast<Window>(e.xclient.data.l[0]) == s.target) {
          done = true;
          // Before version 5, XdndFinished carries no success flag, so its arrival alone counts as
          // taken.
          const bool took = s.targetVersion < 5 || (e.xclient.data.l[1] & 1) != 0;
          result.end = took ? DesktopDragEnd::Dropped : DesktopDragEnd::Refused;
        }
      }
      // No leave follows a drop, so the target is only forgotten.
      s.target = 0;
    }
  }
  // Once the selection is given up and offer is cleared, the next Run starts from a fresh offer.
  XSetSelectionOwner(s.dpy, s.selection, None, CurrentTime);
  XFlush(s.dpy);
  s.offer = nullptr;
  return result;
}

}  // namespace toolbox::host
