// Registration of the sheet and drawer window classes under their class IDs, so that
// layouts can name them: 'winS' LWindowSheet, 'winD' LWindowDrawer.
#pragma once

namespace toolkit {

void RegisterSheetAndDrawerClasses();

}  // namespace toolkit
