// Starts a program and prints how many milliseconds pass from the exec to the first map of a
// top-level window on the display, then the program's process id. The program keeps running.
//   MapTimer PROGRAM [ARGUMENTS...]
#include <X11/Xlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: MapTimer PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "MapTimer: no display\n");
    return 2;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  auto started = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child == 0) {
    close(ConnectionNumber(display));
    // The program must not hold our output open: whoever reads it waits for its end.
    int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  for (XEvent event;;) {
    XNextEvent(display, &event);
    if (event.type == MapNotify) break;
  }
  auto elapsed = std::chrono::steady_clock::now() - started;
  std::printf("%.1f %d\n", std::chrono::duration<double, std::milli>(elapsed).count(), child);
  XCloseDisplay(display);
  return 0;
}
