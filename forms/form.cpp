#include "form.h"

#include "application.h"

#include <stdexcept>
#include <ustring.h>
#include <utility>

TForm::TForm()
    : m_peer(frontEnd().createForm(*this))
{
}

TForm::~TForm()
{
    // The widgets go first, while the controls that refer to them still exist.
    m_peer->destroyWindow();
}

void TForm::setProperties(const TFormProperties &properties)
{
    m_properties = properties;
    m_peer->setProperties(properties);
}

int TForm::Left() const
{
    return m_peer->frame().left;
}

void TForm::SetLeft(int left)
{
    m_peer->moveFrame({left, Top()});
}

int TForm::Top() const
{
    return m_peer->frame().top;
}

void TForm::SetTop(int top)
{
    m_peer->moveFrame({Left(), top});
}

int TForm::Width() const
{
    return m_peer->frame().width;
}

TWorkArea TForm::WorkArea() const
{
    return m_peer->workArea();
}

void TForm::ensureControls()
{
    if (m_pendingBuild)
        std::exchange(m_pendingBuild, {})();
}

void TForm::Show()
{
    // An open window only comes to the front, where the user left it: placing it and OnShow
    // belong to the moment it becomes visible.
    if (m_peer->isVisible()) {
        m_peer->bringToFront();
        return;
    }
    ensureControls();
    TForm *owner = Application ? Application->MainForm() : nullptr;
    if (m_properties.position == TPosition::OwnerFormCenter && owner && owner != this) {
        const TFormPeer &ownerPeer = owner->peer();
        TRect frame = m_peer->frame();
        // Before its first showing a window has no frame yet; the owner's frame tells its size.
        if (frame == m_peer->geometry()) {
            const TRect ownerFrame = ownerPeer.frame();
            const TRect ownerInside = ownerPeer.geometry();
            frame.left -= ownerInside.left - ownerFrame.left;
            frame.top -= ownerInside.top - ownerFrame.top;
            frame.width += ownerFrame.width - ownerInside.width;
            frame.height += ownerFrame.height - ownerInside.height;
        }
        const std::vector<TScreen> screens = ownerPeer.screens();
        m_peer->move(placeOverOwner(frame, ownerPeer.frame(), screens, ownerPeer.screen()));
    }
    m_peer->show();
}

void TForm::Close()
{
    m_peer->close();
}

void TForm::shown()
{
    if (OnShow)
        dispatchEvent(*this, OnShow);
}

void TForm::resized()
{
    applyAnchors();
}

void TForm::closed()
{
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}

TControl *TForm::findControl(std::u16string_view name) const
{
    for (const auto &control : m_controls)
        if (control->Name() == name)
            return control.get();
    return nullptr;
}

TParent &TForm::parentNamed(std::u16string_view name)
{
    if (name == Name())
        return *this;
    if (TControl *control = findControl(name))
        return *control;
    throw std::logic_error("layout names an unknown parent: " + toUtf8(name));
}
