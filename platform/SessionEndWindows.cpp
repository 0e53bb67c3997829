// Session end on Windows: Qt turns the system's end-of-session messages into signals.
#include <QGuiApplication>
#include <QSessionManager>

#include "platform/SessionEnd.h"

namespace {

std::function<void()> OnSessionEnd;
QMetaObject::Connection CommitDataRequest;
QMetaObject::Connection AboutToQuit;

void NoteSessionEnd() {
  if (OnSessionEnd) OnSessionEnd();
}

}  // namespace

// Windows first asks whether the session may end, then ends it and soon kills what still runs;
// the orderly shutdown starts at the question, and at the end itself if no question came.
void WatchSessionEnd(std::function<void()> onSessionEnd) {
  OnSessionEnd = std::move(onSessionEnd);
  CommitDataRequest = QObject::connect(qApp, &QGuiApplication::commitDataRequest,
                                       [](QSessionManager&) { NoteSessionEnd(); });
  AboutToQuit = QObject::connect(qApp, &QCoreApplication::aboutToQuit, NoteSessionEnd);
}

void StopWatchingSessionEnd() {
  QObject::disconnect(CommitDataRequest);
  QObject::disconnect(AboutToQuit);
  OnSessionEnd = nullptr;
}
