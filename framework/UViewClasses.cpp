/*
 * Registers the framework's view and attachment classes with URegistrar, so that layout streams
 * can build them by class ID. Each class is registered under its own class_ID, except LUndoer,
 * which uses a literal ID.
 */
#include "framework/UViewClasses.h"

#include "framework/LCMAttachment.h"
#include "framework/LMLTEPane.h"
#include "framework/LMultiPanelView.h"
#include "framework/LPageController.h"
#include "framework/LPicture.h"
#include "framework/LScrollerView.h"
#include "framework/LTabGroup.h"
#include "framework/LTextEditView.h"
#include "framework/LUndoer.h"
#include "framework/LWindow.h"
#include "framework/URegistrar.h"

namespace UViewClasses {

void RegisterFrameworkViewClasses() {
  // The window and view classes are registered by their own function, before the rest.
  framework::RegisterFrameworkWindowClasses();
  URegistrar::RegisterClass<LMultiPanelView>(LMultiPanelView::class_ID);
  URegistrar::RegisterClass<LScrollerView>(LScrollerView::class_ID);
  URegistrar::RegisterClass<LPageController>(LPageController::class_ID);
  URegistrar::RegisterClass<LTextEditView>(LTextEditView::class_ID);
  URegistrar::RegisterClass<LMLTEPane>(LMLTEPane::class_ID);
  URegistrar::RegisterClass<LCMAttachment>(LCMAttachment::class_ID);
  // LUndoer is registered under the literal 'undo' rather than a class_ID member.
  URegistrar::RegisterClass<LUndoer>(FourCC("undo"));
  URegistrar::RegisterClass<LTabGroup>(LTabGroup::class_ID);
  URegistrar::RegisterClass<LPicture>(LPicture::class_ID);
}

}  // namespace UViewClasses
