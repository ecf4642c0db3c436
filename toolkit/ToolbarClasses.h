// Registration of the toolbar window classes under their class IDs, so that layouts can
// name them: 'winT' LWindowToolbar, 'vieT' LToolbarView.
#pragma once

namespace toolkit {

void RegisterToolbarClasses();

}  // namespace toolkit
