/*
 * Checks the form geometry helpers, from single values up. It covers scaling 96-DPI sizes to
 * another DPI, moving bounds by an origin, sharing a radio group's frame among its items, and
 * placing a form's controls in tab order with each frame's children moved into it. Table-driven
 * cases run through parameterized suites, whose PrintTo overloads name each case in failure
 * output.
 */
#include "os/FormGeometry.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace {

using Edges = std::array<int, 4>;  // left, top, width, height: printable by the test framework

Edges Of(const os::Bounds& b) { return {b.left, b.top, b.width, b.height}; }

struct ScaleCase {
  int at96;
  int dpi;
  int scaled;
};

// Nearest pixel, halves away from zero; a negative font height stays one.
const ScaleCase kScales[] = {
    {0, 144, 0},   {13, 96, 13},    {572, 192, 1144}, {11, 120, 14}, {-11, 120, -14},
    {11, 144, 17}, {-11, 144, -17}, {2, 120, 3},      {-2, 120, -3}, {1, 120, 1},
    {-1, 120, -1}, {3, 72, 2},      {-3, 72, -2},     {5, 72, 4},    {7, 100, 7},
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.at96 << " at " << c.dpi << " DPI"; }

class Scaling : public ::testing::TestWithParam<ScaleCase> {};

// Exact values that end in a half go to the larger magnitude: 2 at 120 DPI is 2.5 and expects 3,
// -2 expects -3, and 11 at 144 DPI, 16.5, expects 17.
TEST_P(Scaling, RoundsToTheNearestPixel) {
  const ScaleCase& c = GetParam();
  EXPECT_EQ(os::ScaleToDpi(c.at96, c.dpi), c.scaled);
}

INSTANTIATE_TEST_SUITE_P(Table, Scaling, ::testing::ValuesIn(kScales));

TEST(FormGeometry, BoundsScaleEachEdgeOnItsOwn) {
  // Each edge is scaled as a single value: 457 at 120 DPI is 571.25, giving 571, and 21 is 26.25,
  // giving 26.
  EXPECT_EQ(Of(os::ScaleToDpi(os::Bounds{16, 24, 457, 21}, 120)), (Edges{20, 30, 571, 26}));
}

TEST(FormGeometry, OffsetMovesByTheOriginsCornerAndKeepsTheSize) {
  // Only the origin's left and top are added, 5+10 and 6+20; its width and height play no part.
  EXPECT_EQ(Of(os::Offset({5, 6, 7, 8}, {10, 20, 30, 40})), (Edges{15, 26, 7, 8}));
}

struct RadioCase {
  os::Bounds frame;
  int count;
  std::vector<Edges> items;
};

// Below a 13-pixel caption line and above a 5-pixel margin, the items share
// the frame's height; what is left over is split above and below them.
const RadioCase kRadios[] = {
    {{316, 60, 241, 73}, 2, {{324, 74, 231, 27}, {324, 101, 231, 27}}},
    {{0, 0, 100, 50}, 3, {{8, 15, 90, 10}, {8, 25, 90, 10}, {8, 35, 90, 10}}},
    {{10, 20, 50, 41}, 1, {{18, 34, 40, 23}}},
    {{0, 100, 60, 29}, 4, {{8, 115, 50, 2}, {8, 117, 50, 2}, {8, 119, 50, 2}, {8, 121, 50, 2}}},
};

void PrintTo(const RadioCase& c, std::ostream* out) {
  *out << c.count << " in {" << c.frame.left << ", " << c.frame.top << ", " << c.frame.width << ", "
       << c.frame.height << "}";
}

class RadioItems : public ::testing::TestWithParam<RadioCase> {};

// In the first row, 73 - 13 - 5 leaves 55 pixels, which is 27 per item with one over. The items
// start 27 apart at 74 and 101, indented 8 and 10 narrower than the frame.
TEST_P(RadioItems, ShareTheFrameBelowItsCaption) {
  const RadioCase& c = GetParam();
  for (int i = 0; i < c.count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Of(os::RadioItemBounds(c.frame, i, c.count)), c.items[static_cast<std::size_t>(i)]);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RadioItems, ::testing::ValuesIn(kRadios));

// Builds a control entry; parent 0 puts it on the form itself.
os::ControlLayout Control(os::ControlKind kind, int id, os::Bounds bounds, int tabOrder,
                          int parent = 0) {
  os::ControlLayout control;
  control.kind = kind;
  control.id = id;
  control.bounds = bounds;
  control.tabOrder = tabOrder;
  control.parent = parent;
  return control;
}

std::vector<int> IdsOf(const std::vector<os::PlacedControl>& placed) {
  std::vector<int> ids;
  for (const os::PlacedControl& control : placed) ids.push_back(control.layout->id);
  return ids;
}

TEST(FormGeometry, ControlsArePlacedInTabOrderEachFrameFollowedByItsOwn) {
  using K = os::ControlKind;
  os::FormLayout layout;
  layout.controls = {
      Control(K::Button, 1, {400, 150, 75, 25}, 3),
      Control(K::CheckBox, 20, {8, 30, 100, 17}, 1, 2),  // in frame 2
      Control(K::GroupBox, 2, {10, 60, 300, 90}, 2),
      Control(K::CheckBox, 21, {8, 12, 100, 17}, 0, 2),    // in frame 2, first
      Control(K::GroupBox, 22, {150, 10, 120, 70}, 2, 2),  // frame 3 in frame 2
      Control(K::Label, 30, {4, 5, 50, 13}, 0, 22),        // in frame 3
      Control(K::Label, 3, {16, 8, 96, 13}, 0),
      Control(K::Edit, 4, {16, 24, 457, 21}, 0),  // a tie: kept after 3
      Control(K::RadioGroup, 5, {316, 60, 241, 73}, 4),
      Control(K::Label, 50, {1, 1, 1, 1}, 0, 5),   // a radio group holds no controls
      Control(K::Label, 60, {1, 1, 1, 1}, 0, 99),  // no such parent
  };
  const std::vector<os::PlacedControl> placed = os::PlaceControls(layout);
  // Form-level controls go in tab order, with a tie kept in listing order: 3 and 4, then frame 2
  // with its children 21, 20 and 22, then frame 22's own 30, then 1 and 5. Children of the radio
  // group and of an unknown parent are left out.
  EXPECT_EQ(IdsOf(placed), (std::vector<int>{3, 4, 2, 21, 20, 22, 30, 1, 5}));
  // Children move by their frame's placed corner, and nested frames add up. 21 at {8, 12} inside
  // frame 2 at {10, 60} lands at {18, 72}, and 30 inside frame 22, itself at {160, 70}, lands at
  // {164, 75}.
  const std::vector<Edges> bounds = {
      {16, 8, 96, 13},   {16, 24, 457, 21},  {10, 60, 300, 90},
      {18, 72, 100, 17}, {18, 90, 100, 17},  {160, 70, 120, 70},
      {164, 75, 50, 13}, {400, 150, 75, 25}, {316, 60, 241, 73},
  };
  ASSERT_EQ(placed.size(), bounds.size());
  for (std::size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(placed[i].layout->id);
    EXPECT_EQ(Of(placed[i].bounds), bounds[i]);
  }
}

TEST(FormGeometry, AMissingOrRepeatedIdOfAPlacedControlIsRefused) {
  using K = os::ControlKind;
  struct Case {
    const char* what;
    std::vector<os::ControlLayout> controls;
    bool refused;
  };
  // Only placed controls are checked: in the last case id 0 sits under label 7, so it is never
  // placed and passes.
  const Case cases[] = {
      {"id 0", {Control(K::Label, 0, {}, 0)}, true},
      {"twice", {Control(K::Label, 7, {}, 0), Control(K::Edit, 7, {}, 1)}, true},
      {"twice, once in a frame",
       {Control(K::GroupBox, 7, {}, 0), Control(K::Label, 8, {}, 0, 7),
        Control(K::Label, 8, {}, 1)},
       true},
      {"all different", {Control(K::Label, 7, {}, 0), Control(K::Edit, 8, {}, 1)}, false},
      {"id 0, never placed", {Control(K::Label, 7, {}, 0), Control(K::Label, 0, {}, 0, 7)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    os::FormLayout layout;
    layout.controls = c.controls;
    if (c.refused) {
      EXPECT_THROW(os::PlaceControls(layout), std::invalid_argument);
    } else {
      EXPECT_NO_THROW(os::PlaceControls(layout));
    }
  }
}

}  // namespace
