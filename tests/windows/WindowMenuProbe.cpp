// Shows a borderless form, as the ticker is one, and prints the commands of its system menu as
// the window itself sees them, one a line in hexadecimal (separators left out), then ends.
#include <windows.h>

#include <QApplication>
#include <QWidget>
#include <cstdio>

#include "platform/Form.h"

namespace {

class TProbeForm : public TForm {
 public:
  TProbeForm() : TForm(nullptr) {
    SetBorderStyle(TBorderStyle::bsNone);
    SetWidth(100);
    SetHeight(20);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  TProbeForm form;
  form.SetVisible(true);
  HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(form.Handle()->winId()), FALSE);
  for (int at = 0; menu && at < GetMenuItemCount(menu); ++at) {
    UINT command = GetMenuItemID(menu, at);
    if (command != 0 && command != static_cast<UINT>(-1)) std::printf("%x\n", command);
  }
  std::fflush(stdout);
  return 0;
}
