#include "platform/Application.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QToolTip>
#include <QTranslator>
#include <QWindow>

#include "platform/CodePage.h"
#include "platform/FontReading.h"
#include "platform/Form.h"
#include "platform/Guard.h"
#include "platform/KeyboardReturn.h"
#include "platform/LaunchShowCommand.h"
#include "platform/Platform.h"
#include "platform/SessionEnd.h"
#include "platform/StartupTrace.h"

TApplication* Application = nullptr;

namespace {

constexpr int ToolTipWakeUpMilliseconds = 500;
const QEvent::Type TerminateRequest = static_cast<QEvent::Type>(QEvent::User + 1);

// Fixed tool-tip delays on every desktop.
class TApplicationStyle : public QProxyStyle {
 public:
  TApplicationStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return ToolTipWakeUpMilliseconds;
    if (hint == SH_ToolTip_FallAsleepDelay) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// The icon is stored as the pixels of a 32 x 32 image, 8-bit blue, green, red and alpha each, so
// that no image reader, and no search for image format plugins, comes before the first paint.
void SetWindowIcon() {
  constexpr int Side = 32;
  QFile file(":/MAINICON");
  if (!file.open(QIODevice::ReadOnly)) return;
  QByteArray pixels = file.readAll();
  if (pixels.size() != Side * Side * 4) return;
  QImage icon(reinterpret_cast<const uchar*>(pixels.constData()), Side, Side,
              QImage::Format_ARGB32);
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon.copy())));
}

}  // namespace

class TApplication::TRequestReceiver : public QObject {
 public:
  explicit TRequestReceiver(TApplication* application) : Owner(application) {}
  bool event(QEvent* event) override {
    if (event->type() != TerminateRequest) return QObject::event(event);
    Owner->TakeTerminateRequest();
    return true;
  }

 private:
  TApplication* Owner;
};

std::string TitleFromFileName(const std::string& path) {
  std::string name =
      path.substr(path.find_last_of("/\\") == std::string::npos ? 0 : path.find_last_of("/\\") + 1);
  name = name.substr(0, name.find('.'));
  if (name.empty()) return name;
  return name.front() + AnsiLowerCase(name.substr(1));
}

std::string ErrorBoxText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

TApplication::TApplication(int& argc, char** argv) : TComponent(nullptr) {
  PrepareFontReading();
  {
    TWindowSystemStart start;
    Qt = std::make_unique<QApplication>(argc, argv);
  }
  TraceStartupStep("Qt application made");
  StartReadingFonts();
  QApplication::setStyle(new TApplicationStyle);
  // The program ends only through the terminate request, never because its windows are hidden.
  QApplication::setQuitOnLastWindowClosed(false);
  TraceStartupStep("style set");
  SetWindowIcon();
  TraceStartupStep("icon read");
  // Qt's own dialog texts (the font chooser, the error box's button) in Hungarian.
  Translator = std::make_unique<QTranslator>();
  if (Translator->load("qtbase_hu", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(Translator.get());
  TraceStartupStep("translations loaded");
  Requests = std::make_unique<TRequestReceiver>(this);
  ApplicationTitle = TitleFromFileName(FromDisplay(QCoreApplication::applicationFilePath()));
  QApplication::setApplicationName(ToDisplay(ApplicationTitle));
  Application = this;
  SetExceptionReporter([this](const Exception& error) { HandleException(error); });
  WatchSessionEnd([this] { EndSession(); });
  TraceStartupStep("application object ready");
}

TApplication::~TApplication() {
  FinishReadingFonts();
  StopWatchingSessionEnd();
  DestroyComponents();
  SetExceptionReporter(nullptr);
  Application = nullptr;
  Requests.reset();
}

void TApplication::FormCreated(TForm* form) {
  TraceStartupStep("form created " + form->Name);
  if (Main) return;
  Main = form;
  // The main window's title bar and taskbar entry carry the application's title. Its native
  // window is made at its first show, with the title and the icon already in place.
  form->Handle()->setWindowTitle(ToDisplay(ApplicationTitle));
}

void TApplication::Run() {
  ShutdownRegistered = true;
  if (Main) {
    TraceFirstPaint(*Main->Handle(), "first paint");
    Main->SetWindowState(WindowStateOfShowCommand(LaunchShowCommand()));
    if (Main->WindowState() == TWindowState::wsMinimized)
      Main->MinimizeToTaskbar();
    else
      Main->SetVisible(true);
    TraceStartupStep("first show");
  }
  ProcessMessagesUntil([] { return false; });
}

void TApplication::Terminate() {
  QCoreApplication::postEvent(Requests.get(), new QEvent(TerminateRequest));
}

void TApplication::EndSession() {
  Terminate();
  // Closes the error box or the font chooser too, if one is open: their own loops end.
  QApplication::closeAllWindows();
}

void TApplication::TakeTerminateRequest() {
  IsTerminated = true;
  for (QEventLoop* loop : Loops) loop->exit();
}

void TApplication::ProcessMessagesUntil(const std::function<bool()>& done) {
  QEventLoop loop;
  Loops.push_back(&loop);
  while (!IsTerminated && !done()) loop.exec();
  Loops.pop_back();
}

void TApplication::WakeUp() {
  if (!Loops.empty()) Loops.back()->exit();
}

void TApplication::Shutdown() {
  if (!ShutdownRegistered) return;
  for (TComponent* component : Components())
    if (auto* form = dynamic_cast<TForm*>(component)) form->SetVisible(false);
  QToolTip::hideText();
  DestroyComponents();
}

// The window that the error box belongs to: the active one (an earlier error box, when a tick
// fails while it is open), else the main window while it is shown. While no window of the
// program is shown the box belongs to none: it is then the program's only window, with its
// taskbar entry.
QWidget* TApplication::ErrorBoxOwner(QWidget* active) const {
  if (active && active->isVisible()) return active;
  QWidget* main = Main ? Main->Handle() : nullptr;
  return main && main->isVisible() ? main : nullptr;
}

void TApplication::ShowException(const Exception& error) {
  QMessageBox box(QMessageBox::Critical, ToDisplay(ApplicationTitle),
                  ToDisplay(ErrorBoxText(error.Message)), QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  // The window that was active gets the keyboard back, in the control that had it.
  TKeyboardReturn keyboard;
  // Owned by a program window, the box has no taskbar entry of its own, and the window manager
  // keeps it above its owner, in the owner's layer: above the kept-above ticker and its dialog.
  if (QWidget* owner = ErrorBoxOwner(keyboard.ActiveWindow())) {
    box.winId();
    box.windowHandle()->setTransientParent(owner->windowHandle());
  }
  box.exec();
}

void TApplication::HandleException(const Exception& error) {
  if (OnException)
    OnException(error);
  else
    ShowException(error);
}
