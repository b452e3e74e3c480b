#pragma once

#include "control.h"
#include "events.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A top-level window. Its controls are created by its layout table and owned by the form.
class TForm : public TParent, private TFormSink {
public:
    TForm(const TForm &) = delete;
    TForm &operator=(const TForm &) = delete;
    virtual ~TForm();

    const std::u16string &Name() const { return m_properties.name; }
    // The window's outer place and width, frame included, in screen pixels.
    int Left() const;
    void SetLeft(int left);
    int Top() const;
    void SetTop(int top);
    int Width() const;
    // The work area of the screen that the window is on.
    TWorkArea WorkArea() const;
    bool VisibleAtStart() const { return m_properties.visible; }

    // Shows the window without blocking; a window already shown comes to the front where it is.
    void Show();
    // Ends the program for the main window, hides any other.
    void Close();

    TFormPeer &peer() const { return *m_peer; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnDestroy;

    // Used by the layout table's builder.
    void setProperties(const TFormProperties &properties);
    template <class Control> Control *addControl(std::u16string_view name, std::u16string_view parent)
    {
        auto control = std::make_unique<Control>(parentNamed(parent), name);
        Control *result = control.get();
        m_controls.push_back(std::move(control));
        return result;
    }
    TControl *findControl(std::u16string_view name) const;
    void buildControlsWhenShown(std::function<void()> build) { m_pendingBuild = std::move(build); }
    // Builds the controls now if they still wait for the first showing: a method that may be
    // called before it uses this first, so that no call order meets a control not yet built.
    void ensureControls();

    TPeer &containerPeer() const override { return *m_peer; }
    TSize clientSize() const override { return m_peer->clientSize(); }
    TForm &form() override { return *this; }

protected:
    TForm();

private:
    TParent &parentNamed(std::u16string_view name);

    void shown() override;
    void resized() override;
    void closed() override;

    // Declared first: the window goes last, after the controls.
    std::unique_ptr<TFormPeer> m_peer;
    TFormProperties m_properties;
    std::vector<std::unique_ptr<TControl>> m_controls;
    std::function<void()> m_pendingBuild;
};
