#pragma once

#include <QCloseEvent>
#include <QObject>
#include <QWidget>

// While it lives, a close of the widget's native window hides the widget instead and leaves the
// native window as it is.
class TCloseAsHide : public QObject {
 public:
  explicit TCloseAsHide(QWidget& widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& Widget;
};

// A dialog built once and opened again and again: it ends every opening hidden, as the forms
// do, and keeps its native window. Qt's done() closes a dialog's native window, and a closed
// window that had the keyboard is forgotten without undoing what Qt set up when it activated
// it, so each opening of a closed dialog would leave a little memory behind for good.
template <class Dialog>
class TReusedDialog : public Dialog {
 public:
  using Dialog::Dialog;

 protected:
  void done(int result) override {
    TCloseAsHide hide(*this);
    Dialog::done(result);
  }
  // The title bar's close button: rejected as the dialog would be, and hidden by that.
  void closeEvent(QCloseEvent* event) override {
    Dialog::closeEvent(event);
    event->ignore();
  }
};
