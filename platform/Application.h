#pragma once

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "platform/Component.h"

class QApplication;
class QEventLoop;
class QTranslator;
class QWidget;
class TForm;

// The title taken from the program's file name: the folder dropped, the rest cut at its first
// full stop, every character after the first in lower case (TICKER.EXE -> Ticker, a.b -> a).
std::string TitleFromFileName(const std::string& path);
// The error box's text: a full stop is added unless the message is empty or ends in a character
// whose code is at most that of the full stop.
std::string ErrorBoxText(const std::string& message);

// The application object: owns the forms, runs the event loop, reports errors.
class TApplication : public TComponent {
 public:
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  void Initialize() {}
  // Allocates the form, stores it in the reference, then constructs it; when construction fails
  // the reference is null again and the error goes on. The first form becomes the main form.
  template <class T>
  void CreateForm(T*& reference);
  // Shows the main form and runs the event loop until the terminate request is taken.
  void Run();
  // Posts the terminate request and returns at once.
  void Terminate();
  bool Terminated() const { return IsTerminated; }
  // The session is ending (logout, SIGTERM, SIGHUP): closes every window and terminates.
  void EndSession();
  // The shutdown routine, if Run registered it: hides every window, then destroys the forms,
  // newest first.
  void Shutdown();

  // Runs the event loop until done() holds or the terminate request is taken.
  void ProcessMessagesUntil(const std::function<bool()>& done);
  // Makes the innermost running loop look at its condition again.
  void WakeUp();

  // Shows the error box: message with the full-stop rule, the title as caption, stop icon, OK.
  void ShowException(const Exception& error);
  // What the guard calls: OnException when set, else the error box.
  void HandleException(const Exception& error);
  std::function<void(const Exception&)> OnException;

  const std::string& Title() const { return ApplicationTitle; }
  TForm* MainForm() const { return Main; }

 private:
  void FormCreated(TForm* form);
  QWidget* ErrorBoxOwner(QWidget* active) const;
  void TakeTerminateRequest();
  class TRequestReceiver;

  std::unique_ptr<QApplication> Qt;
  std::unique_ptr<QTranslator> Translator;
  std::unique_ptr<TRequestReceiver> Requests;
  std::vector<QEventLoop*> Loops;
  std::string ApplicationTitle;
  TForm* Main = nullptr;
  bool IsTerminated = false;
  bool ShutdownRegistered = false;
};

extern TApplication* Application;

template <class T>
void TApplication::CreateForm(T*& reference) {
  void* memory = ::operator new(sizeof(T));
  reference = static_cast<T*>(memory);
  try {
    new (memory) T(this);
  } catch (...) {
    reference = nullptr;
    ::operator delete(memory);
    throw;
  }
  FormCreated(reference);
}
