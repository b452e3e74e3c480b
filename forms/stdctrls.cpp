/*
 * Thin controls over toolkit peers. Each constructor asks frontEnd() for its peer under the
 * parent's container, and setters and getters forward to that peer through peerOf. Clicks come
 * back through the private userClicked overrides and reach OnClick by way of the form's
 * dispatchEvent. TCustomEdit makes no peer itself; TEdit and TSpinEdit make one with editSink(),
 * so the peer's text reports reach textNotified. SetText and textNotified both lead into
 * textMaybeChanged.
 */
#include "stdctrls.h"

#include <utility>

TLabel::TLabel(TParent &parent, std::u16string_view name)
    : TControl(parent, name)
{
    setPeer(frontEnd().createLabel(parent.containerPeer(), name));
}

void TLabel::SetCaption(std::u16string_view caption)
{
    peerOf<TLabelPeer>(*this).setCaption(caption);
}

void TLabel::SetWordWrap(bool wrap)
{
    peerOf<TLabelPeer>(*this).setWordWrap(wrap);
}

void TLabel::SetColor(TTextColor color)
{
    peerOf<TLabelPeer>(*this).setColor(color);
}

void TLabel::SetFocusControl(TControl *control)
{
    peerOf<TLabelPeer>(*this).setFocusControl(control->peer());
}

TGroupBox::TGroupBox(TParent &parent, std::u16string_view name)
    : TControl(parent, name)
{
    setPeer(frontEnd().createGroupBox(parent.containerPeer(), name));
}

void TGroupBox::SetCaption(std::u16string_view caption)
{
    peerOf<TGroupBoxPeer>(*this).setCaption(caption);
}

TButton::TButton(TParent &parent, std::u16string_view name)
    : TControl(parent, name)
{
    setPeer(frontEnd().createButton(parent.containerPeer(), name, *this));
}

void TButton::SetCaption(std::u16string_view caption)
{
    peerOf<TButtonPeer>(*this).setCaption(caption);
}

void TButton::userClicked()
{
    // Nothing is dispatched while OnClick is unset; the check box and radio group do the same.
    if (OnClick)
        dispatchEvent(form(), OnClick);
}

TCheckBox::TCheckBox(TParent &parent, std::u16string_view name)
    : TControl(parent, name)
{
    setPeer(frontEnd().createCheckBox(parent.containerPeer(), name, *this));
}

void TCheckBox::SetCaption(std::u16string_view caption)
{
    peerOf<TCheckBoxPeer>(*this).setCaption(caption);
}

bool TCheckBox::Checked() const
{
    return peerOf<TCheckBoxPeer>(*this).checked();
}

void TCheckBox::SetChecked(bool checked)
{
    peerOf<TCheckBoxPeer>(*this).setChecked(checked);
}

void TCheckBox::userClicked()
{
    if (OnClick)
        dispatchEvent(form(), OnClick);
}

TRadioGroup::TRadioGroup(TParent &parent, std::u16string_view name)
    : TControl(parent, name)
{
    setPeer(frontEnd().createRadioGroup(parent.containerPeer(), name, *this));
}

void TRadioGroup::SetCaption(std::u16string_view caption)
{
    peerOf<TRadioGroupPeer>(*this).setCaption(caption);
}

void TRadioGroup::SetItems(const std::vector<std::u16string> &items)
{
    peerOf<TRadioGroupPeer>(*this).setItems(items);
}

int TRadioGroup::ItemIndex() const
{
    return peerOf<TRadioGroupPeer>(*this).itemIndex();
}

void TRadioGroup::SetItemIndex(int index)
{
    peerOf<TRadioGroupPeer>(*this).setItemIndex(index);
}

void TRadioGroup::userClicked()
{
    if (OnClick)
        dispatchEvent(form(), OnClick);
}

TCustomEdit::TCustomEdit(TParent &parent, std::u16string_view name)
    : TControl(parent, name)
{
}

std::u16string TCustomEdit::Text() const
{
    return peerOf<TEditPeer>(*this).text();
}

void TCustomEdit::SetText(std::u16string_view text)
{
    TEditPeer &edit = peerOf<TEditPeer>(*this);
    // Writing the text already shown returns here, so neither textChanged nor OnChange runs.
    if (text == edit.text())
        return;
    {
        // The change is reported below, once the field is done with the new text.
        const bool outer = !std::exchange(m_writing, true);
        struct Restore {
            bool &writing;
            bool outer;
            ~Restore()
            {
                if (outer)
                    writing = false;
            }
        } restore {m_writing, outer};
        // A report from the peer during this call reaches textNotified while m_writing is set, and
        // is ignored there.
        edit.setText(text);
    }
    // Runs after the flag is cleared, so a handler that writes the text again is treated as an
    // outer write.
    textMaybeChanged();
}

void TCustomEdit::SetReadOnly(bool readOnly)
{
    peerOf<TEditPeer>(*this).setReadOnly(readOnly);
}

void TCustomEdit::SetColor(TTextColor color)
{
    peerOf<TEditPeer>(*this).setColor(color);
}

void TCustomEdit::textNotified()
{
    if (!m_writing)
        textMaybeChanged();
}

// The one place that decides whether OnChange fires, for user edits and program writes alike.
void TCustomEdit::textMaybeChanged()
{
    // The peer decides whether the text differs from the last one seen; when it does not, neither
    // textChanged nor OnChange runs.
    if (!peerOf<TEditPeer>(*this).textChangedSinceSeen())
        return;
    // Subclasses see the new text first: TSpinEdit announces its value to the peer here, before
    // OnChange.
    textChanged();
    if (OnChange)
        dispatchEvent(form(), OnChange);
}

TEdit::TEdit(TParent &parent, std::u16string_view name)
    : TCustomEdit(parent, name)
{
    setPeer(frontEnd().createEdit(parent.containerPeer(), name, editSink()));
}
