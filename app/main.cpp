#include "base/Exceptions.h"
#include "core/Messages.h"
#include "platform/Application.h"
#include "platform/Platform.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

int main(int, char** argv) {
  SelectWindowSystem();
  // There is no command line: the application object sees the program's name only, so that no
  // argument (Qt's own -platform, -qwindowgeometry, -stylesheet...) changes anything.
  char fallbackName[] = "Tarvoni";
  char* arguments[] = {argv[0] ? argv[0] : fallbackName, nullptr};
  int argumentCount = 1;
  TApplication application(argumentCount, arguments);
  try {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->Run();
  } catch (const Exception& error) {
    Application->ShowException(error);
  }
  Application->Shutdown();
  ReleaseMessages();
  return 0;
}
