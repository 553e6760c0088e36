#pragma once
// Where a form's controls go, worked out from its description alone: the
// order they are created in, their places in the window, the radio items
// inside their frames, and the scaling from 96 DPI to the screen's.
// Portable, so that the window builder only has to create what this says.
#include <vector>

#include "os/Form.h"

namespace os {

// `pixelsAt96` at `dpi` dots per inch (positive), rounded to the nearest
// pixel with halves away from zero, as the system's MulDiv rounds.
int ScaleToDpi(int pixelsAt96, int dpi);
Bounds ScaleToDpi(const Bounds& at96, int dpi);

// `bounds` moved by the left and top of `origin`.
Bounds Offset(Bounds bounds, const Bounds& origin);

// Radio item `index` of `count`, which share the part of their frame below
// its caption line evenly; in the same coordinates as the frame, at 96 DPI.
Bounds RadioItemBounds(const Bounds& frame, int index, int count);

struct PlacedControl {
  const ControlLayout* layout;  // in the description it was placed from
  Bounds bounds;                // in the window's client area, at 96 DPI
};

// The controls in creation order, which is the tab order: the window's own
// by tabOrder (ties kept in description order), each group box followed at
// once by its own. A control whose parent is no group box is left out.
// Throws std::invalid_argument when a placed control's id is 0 or repeated.
std::vector<PlacedControl> PlaceControls(const FormLayout& layout);

}  // namespace os
