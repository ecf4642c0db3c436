// Registers the framework's view classes that layouts name by class ID.
#pragma once

namespace UViewClasses {
// 'mpvw' LMultiPanelView.
void RegisterFrameworkViewClasses();
}  // namespace UViewClasses
