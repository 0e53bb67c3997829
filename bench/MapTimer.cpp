// Starts a program and prints how many milliseconds pass from the exec to the first map of a
// top-level window on the screen (input-only windows left aside) and to the first pixels drawn
// on that window (seen through the DAMAGE extension), then the program's process id. The
// program keeps running.
// With --f2 it then waits for that window to have the keyboard, presses F2 (through XTEST) and
// also prints the milliseconds from the key to the map of the next top-level window and to its
// first drawing. With --trace FILE the program gets TARVONI_STARTUP_TRACE=FILE, and FILE starts
// with the exec and ends with the map and the first drawing as seen here, on the steady clock
// that the program's own steps use. Exit code 1 when a window never came within 15 s.
//   MapTimer [--f2] [--trace FILE] PROGRAM [ARGUMENTS...]
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <sys/select.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using TClock = std::chrono::steady_clock;
constexpr int TimeoutSeconds = 15;

double MillisecondsSince(TClock::time_point start) {
  return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

// A window may be gone before we watch it; that is no error for us.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

struct TWatch {
  Display* Connection;
  int DamageEvent;
  Window Mapped = None;
  bool Painted = false;
};

// Waits for the next event, false once the deadline has passed without one.
bool NextEvent(Display* display, TClock::time_point deadline, XEvent& event) {
  while (!XPending(display)) {
    auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - TClock::now());
    if (left.count() <= 0) return false;
    fd_set read;
    FD_ZERO(&read);
    FD_SET(ConnectionNumber(display), &read);
    timeval timeout{static_cast<time_t>(left.count() / 1000000),
                    static_cast<suseconds_t>(left.count() % 1000000)};
    if (select(ConnectionNumber(display) + 1, &read, nullptr, nullptr, &timeout) <= 0) return false;
  }
  XNextEvent(display, &event);
  return true;
}

struct TTimes {
  double Map = 0;
  double Paint = 0;
};

// Every new window is watched for drawing, from its creation on.
void WatchNewWindow(TWatch& watch, const XEvent& event) {
  if (event.type == CreateNotify)
    XDamageCreate(watch.Connection, event.xcreatewindow.window, XDamageReportRawRectangles);
}

// An input-only window never shows anything, nor does one wholly off the screen, such as the
// 1 x 1 window at -1, -1 that wine maps for its own use.
bool CanShow(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.c_class != InputOutput)
    return false;
  const Screen* screen = attributes.screen;
  return attributes.x + attributes.width > 0 && attributes.y + attributes.height > 0 &&
         attributes.x < WidthOfScreen(screen) && attributes.y < HeightOfScreen(screen);
}

// Watches every new top-level window for drawing, and waits until a top-level window other than
// `other` is mapped and then drawn on; the times are counted from `start`, false when that has
// not happened within TimeoutSeconds.
bool TimeMapAndPaint(TWatch& watch, TClock::time_point start, Window other, TTimes& times) {
  watch.Mapped = None;
  watch.Painted = false;
  auto deadline = start + std::chrono::seconds(TimeoutSeconds);
  for (XEvent event; !watch.Painted;) {
    if (!NextEvent(watch.Connection, deadline, event)) return false;
    WatchNewWindow(watch, event);
    if (event.type == MapNotify && watch.Mapped == None && event.xmap.window != other &&
        CanShow(watch.Connection, event.xmap.window)) {
      times.Map = MillisecondsSince(start);
      watch.Mapped = event.xmap.window;
    } else if (event.type == watch.DamageEvent + XDamageNotify) {
      const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
      if (damage.drawable == watch.Mapped) {
        times.Paint = MillisecondsSince(start);
        watch.Painted = true;
      }
    }
  }
  return true;
}

// Waits until the window has the keyboard, as a person would before pressing a key: the program
// gives it to its first window once that has drawn itself. False when that has not happened by
// the deadline.
bool WaitForKeyboard(TWatch& watch, Window window, TClock::time_point deadline) {
  XSelectInput(watch.Connection, window, FocusChangeMask);
  Window focus;
  int revert;
  XGetInputFocus(watch.Connection, &focus, &revert);
  if (focus == window) return true;
  for (XEvent event; NextEvent(watch.Connection, deadline, event);) {
    WatchNewWindow(watch, event);
    if (event.type == FocusIn && event.xfocus.window == window) return true;
  }
  return false;
}

// One line of the start-up trace: the step and the steady clock in nanoseconds.
void TraceStep(const char* trace, const char* step, TClock::time_point at) {
  if (!trace) return;
  if (std::FILE* file = std::fopen(trace, "a")) {
    auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch());
    std::fprintf(file, "%s\t%lld\n", step, static_cast<long long>(nanoseconds.count()));
    std::fclose(file);
  }
}

void PressF2(Display* display) {
  KeyCode f2 = XKeysymToKeycode(display, XK_F2);
  XTestFakeKeyEvent(display, f2, True, CurrentTime);
  XTestFakeKeyEvent(display, f2, False, CurrentTime);
  XFlush(display);
}

}  // namespace

int main(int, char** argv) {
  char** command = argv + 1;
  bool pressF2 = *command && std::strcmp(*command, "--f2") == 0;
  if (pressF2) ++command;
  const char* trace = nullptr;
  if (*command && std::strcmp(*command, "--trace") == 0 && command[1]) {
    trace = command[1];
    command += 2;
    setenv("TARVONI_STARTUP_TRACE", trace, 1);
  }
  if (!*command) {
    std::fprintf(stderr, "usage: MapTimer [--f2] [--trace FILE] PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  int damageEvent = 0, damageError = 0, major = 0, minor = 0, opcode = 0;
  if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError) ||
      !XTestQueryExtension(display, &opcode, &damageError, &major, &minor)) {
    std::fprintf(stderr, "MapTimer: no display with the DAMAGE and XTEST extensions\n");
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  auto started = TClock::now();
  TraceStep(trace, "exec", started);
  pid_t child = fork();
  if (child == 0) {
    close(ConnectionNumber(display));
    // The program must not hold our output open: whoever reads it waits for its end.
    int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execvp(command[0], command);
    _exit(127);
  }
  TWatch watch{display, damageEvent};
  TTimes start, dialog;
  bool ok = TimeMapAndPaint(watch, started, None, start);
  if (ok) {
    using TMilliseconds = std::chrono::duration<double, std::milli>;
    TraceStep(trace, "mapped (seen by the X server)",
              started + std::chrono::duration_cast<TClock::duration>(TMilliseconds(start.Map)));
    TraceStep(trace, "drawn (seen by the X server)",
              started + std::chrono::duration_cast<TClock::duration>(TMilliseconds(start.Paint)));
  }
  if (ok && pressF2)
    ok = WaitForKeyboard(watch, watch.Mapped, started + std::chrono::seconds(TimeoutSeconds));
  if (ok && pressF2) {
    auto pressed = TClock::now();
    PressF2(display);
    ok = TimeMapAndPaint(watch, pressed, watch.Mapped, dialog);
  }
  std::printf("%.1f %.1f %d", start.Map, start.Paint, child);
  if (pressF2) std::printf(" %.1f %.1f", dialog.Map, dialog.Paint);
  std::printf("\n");
  XCloseDisplay(display);
  return ok ? 0 : 1;
}
