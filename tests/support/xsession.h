#pragma once

// A private X server (Xvfb) for tests of the real program, and what a window manager does
// for a user: find a window by its title, read the title, ask the window to close. On request
// a real window manager (openbox) runs in it too, framing every window with a title bar.

#include <QProcess>
#include <QString>
#include <optional>

typedef struct _XDisplay Display;

class XSession {
public:
    enum class Frames { None, WindowManager };
    explicit XSession(Frames frames = Frames::None);
    ~XSession();
    // The server runs, and so does the window manager when one was asked for.
    bool isRunning() const { return m_display != nullptr; }
    // The DISPLAY value for programs started in this session.
    QString displayName() const { return m_name; }

    // A shown top-level window whose title is exactly title; the second waits up to timeoutMs.
    std::optional<unsigned long> windowTitled(const QString &title);
    std::optional<unsigned long> waitForWindow(const QString &title, int timeoutMs);
    QString titleOf(unsigned long window);
    // Sends WM_DELETE_WINDOW, as the close box in the title bar does.
    void requestClose(unsigned long window);
    // The window's top-left corner on the screen and its size.
    struct Geometry {
        int x, y, width, height;
    };
    Geometry geometryOf(unsigned long window);
    // The place and size of the window with the frame that the window manager put around it
    // (the window itself without a window manager).
    Geometry frameOf(unsigned long window);
    // Moves the window, as dragging its title bar does.
    void move(unsigned long window, int x, int y);
    // Clicks the left mouse button at a point of the window, through the X server's input.
    void click(unsigned long window, int x, int y);

    // The screen's work area, as a desktop's panels leave it (_NET_WORKAREA on the root window);
    // set before the program starts.
    void setWorkArea(int x, int y, int width, int height);
    // Raises the window and gives it the keyboard, as clicking it under a window manager does.
    void activate(unsigned long window);
    // Presses Alt with the letter, through the X server's input.
    void pressAccessKey(char letter);
    // Types ASCII text, and presses a key (an X key symbol, with Control if asked), through the
    // X server's input.
    void typeText(const QString &text);
    void pressKey(unsigned long keySymbol, bool withControl = false);
    // The window that the window is a dialog of (WM_TRANSIENT_FOR), 0 for none.
    unsigned long ownerOf(unsigned long window);
    // Waits up to timeoutMs until the program of the window has read every event sent to the
    // window before: it answers a _NET_WM_PING (as Qt does) once it has read them, in order.
    bool waitUntilHandled(unsigned long window, int timeoutMs);
    // Waits up to timeoutMs until the window is no longer shown.
    bool waitUntilHidden(unsigned long window, int timeoutMs);
    // Whether the window is shown above every other top-level window.
    bool isFrontmost(unsigned long window);
    // The window that has the keyboard focus.
    unsigned long focusWindow();

private:
    bool startWindowManager();
    unsigned long topLevelOf(unsigned long window);

    QProcess m_server;
    QProcess m_windowManager;
    QString m_name;
    Display *m_display = nullptr;
    long m_pings = 0;
};
