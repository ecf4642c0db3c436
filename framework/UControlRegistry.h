// Registers the control classes and their implementations with the class registry, in two
// flavours: Appearance implementations or grayscale ones. Which implementation a control
// pane gets is decided when it is built, by what the registry holds for its implementation
// ID at that moment.
#pragma once

#include <span>

#include "framework/URegistrar.h"

class UControlRegistry {
 public:
  // What RegisterAMClasses registers, whether or not the Appearance Manager is present.
  static void RegisterClasses();
  // The program as an Appearance client, then the classes, the Appearance implementations
  // and the other classes.
  static void RegisterAMClasses();
  // The classes, the grayscale implementations and the other classes.
  static void RegisterGAClasses();
  static void RegisterAMAbstractionClasses();
  static void RegisterAMImpClasses();
  static void RegisterGAImpClasses();
  static void RegisterOther();

  // One row of a registration table. A row whose register function is null names a class
  // that is not part of the program yet: it is skipped until it is filled in.
  struct Entry {
    ClassIDT classID;
    const char* className;
    void (*registerClass)(ClassIDT classID);
  };
  // Fills in the register function of the rows of the program's own classes named
  // `classID` that have none yet; the classes are built above this layer, so the program
  // supplies them before its first registration.
  static void SupplyClass(ClassIDT classID, void (*registerClass)(ClassIDT classID));
  static std::span<const Entry> AbstractionClasses();
  static std::span<const Entry> AMImpClasses();
  static std::span<const Entry> GAImpClasses();
  // The two rows added after the grayscale table: with the Appearance Manager, and without.
  static std::span<const Entry> GAImpClassesWithAppearance();
  static std::span<const Entry> GAImpClassesWithoutAppearance();
  static std::span<const Entry> OtherClasses();
};
