// Registers the framework's view classes that layouts name by class ID.
#pragma once

namespace UViewClasses {
// 'wind' LWindow and 'view' LView (through framework::RegisterFrameworkWindowClasses),
// 'mpvw' LMultiPanelView, 'sclv' LScrollerView, 'pctl' LPageController, 'txtv' LTextEditView,
// 'mlte' LMLTEPane, 'tabg' LTabGroup, 'pict' LPicture, and the attachments 'cmat'
// LCMAttachment and 'undo' LUndoer.
void RegisterFrameworkViewClasses();
}  // namespace UViewClasses
