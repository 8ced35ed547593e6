// Whether the message boxes and windows have an X display to open on: Xlib
// apart from the FLTK headers, whose forms names its macros would clash with.
#include <X11/Xlib.h>

#include "g_messages.h"

// Declared by FLTK's X11 header, which also drags in every X macro.
void fl_open_display(Display*);

bool g_display_available() {
  static int known = -1;
  if (known < 0) {
    Display* d = XOpenDisplay(nullptr);
    known = d != nullptr;
    if (d) fl_open_display(d);
  }
  return known == 1;
}
