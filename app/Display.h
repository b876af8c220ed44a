// Whether the viewer can open a window, decided before Qt tries: Qt aborts inside
// QApplication's constructor (exit 134, several lines) when none of its platform
// plugins connects, and the viewer says one line and exits 1 instead.
#pragma once

struct xcb_connection_t;

class TDisplayProbe {
 public:
  TDisplayProbe() = default;
  ~TDisplayProbe();
  TDisplayProbe(const TDisplayProbe&) = delete;
  TDisplayProbe& operator=(const TDisplayProbe&) = delete;

  // Tries the window systems Qt would try, in Qt's order: the platforms named in
  // QT_QPA_PLATFORM, or else Wayland (when WAYLAND_DISPLAY is set or the session is
  // a Wayland session) and then X11. True when one of them answers, or when a
  // platform other than these two is named (offscreen, vnc, ...: Qt decides). When
  // the first platform does not answer and a later one does, QT_QPA_PLATFORM is set
  // to those that answer, so that Qt goes straight to one of them. When none
  // answers, writes one line to standard error and returns false.
  bool Check();

  // Closes the X connection that tested the server; call once the application
  // object has its own connection.
  void Release();

 private:
  xcb_connection_t* xcb_ = nullptr;  // open from Check() to Release()
};
