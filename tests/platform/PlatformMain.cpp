// Widget tests run on Qt's offscreen platform under one application object.
#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include "platform/Application.h"

namespace {

QtMessageHandler StandardHandler = nullptr;

// The offscreen platform warns about every raise(); nothing else is held back.
void SkipRaiseWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains("does not support raise()")) return;
  if (StandardHandler) StandardHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  // A suite may give the offscreen platform options, such as a configuration of screens.
  if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen")) qputenv("QT_QPA_PLATFORM", "offscreen");
  StandardHandler = qInstallMessageHandler(SkipRaiseWarnings);
  testing::InitGoogleTest(&argc, argv);
  TApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
