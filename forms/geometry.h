#pragma once

// Places and sizes in pixels, and the arithmetic of placing windows and anchored controls.

#include <cstddef>
#include <span>

struct TPoint {
    int x = 0;
    int y = 0;
    bool operator==(const TPoint &) const = default;
};

struct TSize {
    int width = 0;
    int height = 0;
    bool operator==(const TSize &) const = default;
};

// A rectangle by its left and top edges and its size; its right and bottom pixels are
// left + width - 1 and top + height - 1.
struct TRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width - 1; }
    int bottom() const { return top + height - 1; }
    // The middle pixel, rounded towards the left and top edges.
    TPoint center() const;
    bool contains(TPoint p) const;
    bool operator==(const TRect &) const = default;
};

// The part of a screen that windows may use (not covered by panels); right and bottom are
// exclusive edges.
struct TWorkArea {
    int left;
    int top;
    int right;
    int bottom;
};

// A screen: all of it, and the part that windows may use.
struct TScreen {
    TRect geometry;
    TRect available;
};

// The edges of its parent that a control keeps its distance to when the parent is resized.
enum TAnchor : unsigned {
    akLeft = 1,
    akTop = 2,
    akRight = 4,
    akBottom = 8,
};
using TAnchors = unsigned;

// A control's distances to the right and bottom edges of its parent.
struct TAnchorMargins {
    int right;
    int bottom;
};
TAnchorMargins anchorMargins(const TRect &bounds, TSize parent);
// The control's new place in a parent of that size: an edge anchored on the right or bottom
// keeps its distance there, stretching the control when the opposite edge is anchored too and
// moving it otherwise.
TRect anchoredBounds(TRect bounds, TAnchors anchors, TAnchorMargins margins, TSize parent);

// The screen that a window of that frame opens on: the first one under its centre or, with the
// centre off every screen, the one that shows most of it (the owner's screen when none does).
std::size_t screenUnder(const TRect &frame, std::span<const TScreen> screens, std::size_t ownerScreen);
// Where a window of that frame opens over its owner's frame: centred over it, then moved wholly
// into the work area of the screen it opens on, since a window partly off the screen hides
// data. Where it is larger than the work area, its left and top edges stay inside.
TPoint placeOverOwner(
    TRect frame, const TRect &ownerFrame, std::span<const TScreen> screens, std::size_t ownerScreen);
