// The yardstick for Tarvoni's start-up, memory and idle cost: the least a Qt 6 program needs to
// do the same visible work. A frameless 391 x 19 window at 192,500 draws one line of a 12-line
// file in the ticker's face and size, and a 1 s timer hides and shows it.
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace {

class TMinimalTicker : public QWidget {
 public:
  explicit TMinimalTicker(QString line) : Line(std::move(line)) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setGeometry(192, 500, 391, 19);
    QFont face("Liberation Sans");
    face.setPixelSize(16);
    setFont(face);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, Line);
  }

 private:
  QString Line;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QFile file("Tarvoni.txt");
  QStringList lines;
  if (file.open(QIODevice::ReadOnly)) lines = QString::fromUtf8(file.readAll()).split('\n');
  TMinimalTicker ticker(lines.value(0));
  QTimer toggle;
  QObject::connect(&toggle, &QTimer::timeout, [&] { ticker.setVisible(!ticker.isVisible()); });
  toggle.start(1000);
  ticker.show();
  return application.exec();
}
