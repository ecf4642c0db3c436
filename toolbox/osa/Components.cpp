/*
 * Opens a script component only for type 'osa ' with subtype 'ascr' or 'scpt', and closes it
 * again. Each open makes a fresh ScriptComponent, sets up its script state, then registers it.
 * CloseComponent uses that registry to turn away pointers never opened here or already closed
 * before it tears the state down.
 */
#include "toolbox/osa/Components.h"

#include "toolbox/base/MacErrors.h"
#include "toolbox/osa/ScriptComponent.h"

namespace toolbox::osa {
void RegisterInstance(ScriptComponent* component);
bool UnregisterInstance(ScriptComponent* component);
bool IsOpenInstance(ScriptComponent* component);
}  // namespace toolbox::osa

ComponentInstance OpenDefaultComponent(OSType componentType, OSType componentSubType) {
  if (componentType != kOSAComponentType) return nullptr;
  if (componentSubType != kAppleScriptSubtype &&
      componentSubType != kOSAGenericScriptingComponentSubtype)
    return nullptr;
  auto* component = new toolbox::osa::ScriptComponent;
  // When the script state cannot be set up, the instance is deleted before it is ever registered,
  // so the caller gets null.
  if (!toolbox::osa::OpenScriptState(*component)) {
    delete component;
    return nullptr;
  }
  toolbox::osa::RegisterInstance(component);
  return component;
}

OSErr CloseComponent(ComponentInstance instance) {
  // A component whose script is running (the host called back from it) stays open.
  if (!toolbox::osa::IsOpenInstance(instance) || instance->running) return paramErr;
  // Unregistering first means a second close of the same pointer fails the open check.
  if (!toolbox::osa::UnregisterInstance(instance)) return paramErr;
  toolbox::osa::CloseScriptState(*instance);
  delete instance;
  return noErr;
}
