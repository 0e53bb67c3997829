/*
 * Chooses the window system before the application object is built; a non-empty answer goes to
 * stderr and ends the run with 1. An Exception from initialising, creating the forms or running is
 * shown, and the shutdown and the message release still follow.
 */
#include "app/EntryRoutine.h"

#include <cstdio>
#include <string>

#include "base/Exceptions.h"
#include "core/Messages.h"
#include "platform/Application.h"
#include "platform/Platform.h"
#include "platform/StartupTrace.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

int RunEntryRoutine(char* programName) {
  TraceStartupStep("entry routine");
  std::string missing = SelectWindowSystem();
  TraceStartupStep("window system chosen");
  if (!missing.empty()) {
    std::fprintf(stderr, "%s\n", missing.c_str());
    return 1;
  }
  char* arguments[] = {programName, nullptr};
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
