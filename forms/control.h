#pragma once

#include "geometry.h"
#include "peers.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TControl;
class TForm;

// A form or a control that other controls are placed in; it keeps its anchored children at
// their distances to its edges.
class TParent {
public:
    virtual TPeer &containerPeer() const = 0;
    virtual TSize clientSize() const = 0;
    // The window that this is, or that the control is in.
    virtual TForm &form() = 0;
    void addAnchored(TControl &child, TAnchors anchors);

protected:
    ~TParent() = default;
    // Moves the anchored children after a change of the client size.
    void applyAnchors();

private:
    struct Anchored {
        TControl *control;
        TAnchors anchors;
        TAnchorMargins margins;
    };
    std::vector<Anchored> m_anchored;
};

// Base of every control: it carries the control's name and owns its peer, which the front end
// made for its kind.
class TControl : public TParent {
public:
    TControl(const TControl &) = delete;
    TControl &operator=(const TControl &) = delete;
    virtual ~TControl() = default;

    const std::u16string &Name() const { return m_name; }
    TControlPeer &peer() const { return *m_peer; }

    // Places the control in its parent's client area. A width or height of 0 keeps the control's
    // own size (auto-sized controls).
    void SetBounds(int left, int top, int width, int height);
    void SetAnchors(TAnchors anchors);

    void SetVisible(bool visible);
    // The name that assistive technology (a screen reader) announces for the control.
    void SetAccessibleName(std::u16string_view name);
    void SetEnabled(bool enabled);

    TPeer &containerPeer() const override { return *m_peer; }
    TSize clientSize() const override;
    TForm &form() override { return m_parent.form(); }
    // Used by the parent's anchors: the new place, and the anchors of its own children.
    void placeAnchored(const TRect &bounds);

protected:
    // The control's constructor makes its peer, once the control can be its peer's sink.
    TControl(TParent &parent, std::u16string_view name);
    void setPeer(std::unique_ptr<TControlPeer> peer) { m_peer = std::move(peer); }

private:
    TParent &m_parent;
    std::u16string m_name;
    std::unique_ptr<TControlPeer> m_peer;
};

// The peer of a control as its kind's interface.
template <class Peer> Peer &peerOf(const TControl &control)
{
    return static_cast<Peer &>(control.peer());
}
