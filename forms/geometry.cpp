/*
 * Pixel arithmetic for rectangles, anchored controls and window placement, where right and bottom
 * are inclusive last pixels, so sizes and margins carry a plus or minus one. placeOverOwner
 * centres a frame on its owner, picks a screen through screenUnder and then clamps the frame into
 * that screen's available area.
 */
#include "geometry.h"

#include <algorithm>
#include <cstdint>

TPoint TRect::center() const
{
    // Summed in 64 bits so that left + right cannot overflow int; left 0 and width 5 give right 4
    // and x 2, while width 4 gives right 3 and x 1.
    return {int((std::int64_t(left) + right()) / 2), int((std::int64_t(top) + bottom()) / 2)};
}

bool TRect::contains(TPoint p) const
{
    // A rectangle with zero or negative size contains no point, and both of its edges are
    // inclusive.
    return width > 0 && height > 0 && p.x >= left && p.x <= right() && p.y >= top && p.y <= bottom();
}

TAnchorMargins anchorMargins(const TRect &bounds, TSize parent)
{
    // Counts the free pixels past the last column; with parent width 100 and bounds left 10, width
    // 30, right is 39 and the margin is 100 - 39 - 1 = 60.
    return {parent.width - bounds.right() - 1, parent.height - bounds.bottom() - 1};
}

TRect anchoredBounds(TRect r, TAnchors anchors, TAnchorMargins margins, TSize parent)
{
    // The parent's last usable column once the margin is kept: margin 60 in a parent grown to 150
    // gives 89.
    const int right = parent.width - margins.right - 1;
    const int bottom = parent.height - margins.bottom - 1;
    if (anchors & akRight) {
        // With both anchors, width 30 stretches to 89 - 10 + 1 = 80; with only the right one, left
        // moves to 89 - 30 + 1 = 60.
        if (anchors & akLeft)
            r.width = right - r.left + 1;
        else
            r.left = right - r.width + 1;
    }
    if (anchors & akBottom) {
        if (anchors & akTop)
            r.height = bottom - r.top + 1;
        else
            r.top = bottom - r.height + 1;
    }
    return r;
}

namespace {

std::int64_t overlap(const TRect &a, const TRect &b)
{
    const int width = std::min(a.right(), b.right()) - std::max(a.left, b.left) + 1;
    const int height = std::min(a.bottom(), b.bottom()) - std::max(a.top, b.top) + 1;
    // A negative width or height means the rectangles do not meet, and empty rectangles never
    // overlap.
    if (a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0 || width <= 0 || height <= 0)
        return 0;
    return std::int64_t(width) * height;
}

} // namespace

std::size_t screenUnder(const TRect &frame, std::span<const TScreen> screens, std::size_t ownerScreen)
{
    const TPoint middle = frame.center();
    // The first screen containing the centre wins at once, even where screens overlap.
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (screens[i].geometry.contains(middle))
            return i;
    // Strict > keeps the earlier screen on a tie and leaves ownerScreen when no screen overlaps
    // the frame at all.
    std::size_t best = ownerScreen;
    std::int64_t shown = 0;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const std::int64_t part = overlap(screens[i].geometry, frame);
        if (part > shown) {
            best = i;
            shown = part;
        }
    }
    return best;
}

TPoint placeOverOwner(
    TRect frame, const TRect &ownerFrame, std::span<const TScreen> screens, std::size_t ownerScreen)
{
    // Centred as the owner's middle pixel is: the frame's own middle on it.
    const TPoint middle = ownerFrame.center();
    // Subtracting (width - 1) / 2 puts the frame's own center() pixel on the owner's; owner centre
    // x 500 with width 201 gives left 400.
    frame.left = middle.x - (frame.width - 1) / 2;
    frame.top = middle.y - (frame.height - 1) / 2;
    if (screens.empty())
        return {frame.left, frame.top};
    const TRect area = screens[screenUnder(frame, screens, ownerScreen)].available;
    // Right and bottom are pulled in first and left and top last, so a frame larger than the area
    // ends at area.left and area.top and spills past the far edges.
    if (frame.right() > area.right())
        frame.left = area.right() - frame.width + 1;
    if (frame.bottom() > area.bottom())
        frame.top = area.bottom() - frame.height + 1;
    if (frame.left < area.left)
        frame.left = area.left;
    if (frame.top < area.top)
        frame.top = area.top;
    return {frame.left, frame.top};
}
