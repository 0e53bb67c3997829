#include <QDBusConnection>
#include <QThreadPool>

#include "platform/SessionBus.h"

// Qt's bus thread makes the connection; whoever asks for it later gets the one made, or waits for
// it to be made.
void ConnectSessionBusInBackground() {
  QThreadPool::globalInstance()->start([] { QDBusConnection::sessionBus(); });
}
