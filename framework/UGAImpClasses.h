// The grayscale implementations of the framework's controls, by implementation class ID, in
// the order the control registry registers them: the registry's grayscale table.
#pragma once

namespace framework {

// Registers 'ibbt' … 'iwnh' with their grayscale classes, then 'isba' (and 'iclk') with the
// Appearance classes when the Appearance Manager is present, else 'isba' with the standard
// scroll bar.
void RegisterGAImplementations();

}  // namespace framework
