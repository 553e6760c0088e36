#include "os/FormGeometry.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>

namespace os {
namespace {

// The frame's caption line and margins around its radio items, at 96 DPI.
constexpr int kFrameCaptionHeight = 13;
constexpr int kFrameBottomMargin = 5;
constexpr int kFrameItemLeft = 8;
constexpr int kFrameSideMargins = 10;

constexpr int kDesignDpi = 96;

class Placer {
 public:
  explicit Placer(const FormLayout& layout) : layout_(layout) {}

  std::vector<PlacedControl> Place() {
    PlaceChildrenOf(0, Bounds{});
    return std::move(placed_);
  }

 private:
  void PlaceChildrenOf(int parentId, const Bounds& origin) {
    std::vector<const ControlLayout*> children;
    for (const ControlLayout& control : layout_.controls) {
      if (control.parent == parentId) children.push_back(&control);
    }
    std::stable_sort(
        children.begin(), children.end(),
        [](const ControlLayout* a, const ControlLayout* b) { return a->tabOrder < b->tabOrder; });
    for (const ControlLayout* control : children) {
      if (control->id == 0 || !ids_.insert(control->id).second)
        throw std::invalid_argument("control id missing or repeated");
      const Bounds bounds = Offset(control->bounds, origin);
      placed_.push_back({control, bounds});
      if (control->kind == ControlKind::GroupBox) PlaceChildrenOf(control->id, bounds);
    }
  }

  const FormLayout& layout_;
  std::set<int> ids_;
  std::vector<PlacedControl> placed_;
};

}  // namespace

int ScaleToDpi(int pixelsAt96, int dpi) {
  const std::int64_t product = std::int64_t{pixelsAt96} * dpi;
  const std::int64_t half = product < 0 ? -kDesignDpi / 2 : kDesignDpi / 2;
  return static_cast<int>((product + half) / kDesignDpi);
}

Bounds ScaleToDpi(const Bounds& at96, int dpi) {
  return {ScaleToDpi(at96.left, dpi), ScaleToDpi(at96.top, dpi), ScaleToDpi(at96.width, dpi),
          ScaleToDpi(at96.height, dpi)};
}

Bounds Offset(Bounds bounds, const Bounds& origin) {
  bounds.left += origin.left;
  bounds.top += origin.top;
  return bounds;
}

Bounds RadioItemBounds(const Bounds& frame, int index, int count) {
  const int space = frame.height - kFrameCaptionHeight - kFrameBottomMargin;
  const int itemHeight = space / count;
  const int top = kFrameCaptionHeight + 1 + (space % count) / 2;
  return {frame.left + kFrameItemLeft, frame.top + top + index * itemHeight,
          frame.width - kFrameSideMargins, itemHeight};
}

std::vector<PlacedControl> PlaceControls(const FormLayout& layout) {
  return Placer(layout).Place();
}

}  // namespace os
