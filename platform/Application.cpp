#include "platform/Application.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QToolTip>
#include <QTranslator>
#include <cctype>

#include "platform/CodePage.h"
#include "platform/Form.h"
#include "platform/Guard.h"
#include "platform/KeyboardReturn.h"
#include "platform/LaunchShowCommand.h"
#include "platform/QtBridge.h"
#include "platform/SessionEnd.h"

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
  for (std::size_t at = 1; at < name.size(); ++at)
    name[at] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[at])));
  return name;
}

std::string ErrorBoxText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

TApplication::TApplication(int& argc, char** argv) : TComponent(nullptr) {
  Qt = std::make_unique<QApplication>(argc, argv);
  QApplication::setStyle(new TApplicationStyle);
  // The program ends only through the terminate request, never because its windows are hidden.
  QApplication::setQuitOnLastWindowClosed(false);
  InstallFontSubstitutes();
  // Named as PNG, the icon is read by Qt's own reader, without loading every image plugin.
  QImage icon(":/MAINICON", "PNG");
  if (!icon.isNull()) QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
  // Qt's own dialog texts (the font chooser, the error box's button) in Hungarian.
  Translator = std::make_unique<QTranslator>();
  if (Translator->load("qtbase_hu", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(Translator.get());
  Requests = std::make_unique<TRequestReceiver>(this);
  ApplicationTitle = TitleFromFileName(QCoreApplication::applicationFilePath().toStdString());
  QApplication::setApplicationName(ToDisplay(ApplicationTitle));
  Application = this;
  SetExceptionReporter([this](const Exception& error) { HandleException(error); });
  WatchSessionEnd([this] { EndSession(); });
}

TApplication::~TApplication() {
  StopWatchingSessionEnd();
  DestroyComponents();
  SetExceptionReporter(nullptr);
  Application = nullptr;
  Requests.reset();
}

void TApplication::FormCreated(TForm* form) {
  if (Main) return;
  Main = form;
  // The main window's title bar and taskbar entry carry the application's title.
  form->Handle()->setWindowTitle(ToDisplay(ApplicationTitle));
  form->Handle()->winId();
}

void TApplication::Run() {
  ShutdownRegistered = true;
  if (Main) {
    Main->SetWindowState(WindowStateOfShowCommand(LaunchShowCommand()));
    if (Main->WindowState() == TWindowState::wsMinimized)
      Main->MinimizeToTaskbar();
    else
      Main->SetVisible(true);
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

void TApplication::ShowException(const Exception& error) {
  QMessageBox box(QMessageBox::Critical, ToDisplay(ApplicationTitle),
                  ToDisplay(ErrorBoxText(error.Message)), QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  // The window that was active gets the keyboard back, in the control that had it.
  TKeyboardReturn keyboard;
  box.exec();
}

void TApplication::HandleException(const Exception& error) {
  if (OnException)
    OnException(error);
  else
    ShowException(error);
}
