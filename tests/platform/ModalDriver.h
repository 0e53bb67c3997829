#pragma once

// Drives a real modal dialog (the font chooser, its colour picker) from inside its own loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QValidator>
#include <functional>
#include <memory>

// Runs step on the dialog that is modal once the next loop starts; if that opening of the
// dialog is still on after the step, sets *leftOpen and cancels it, so that a test never hangs
// on it. A dialog that is shown again later is another opening, left alone.
inline void WhenModalOpens(std::function<void(QDialog&)> step, bool* leftOpen = nullptr) {
  QTimer::singleShot(0, qApp, [step, leftOpen] {
    QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no modal dialog is open";
      return;
    }
    auto finished = std::make_shared<bool>(false);
    QObject::connect(
        dialog, &QDialog::finished, qApp, [finished] { *finished = true; },
        Qt::SingleShotConnection);
    step(*dialog);
    QTimer::singleShot(0, qApp, [dialog, leftOpen, finished] {
      if (!dialog || *finished || !dialog->isVisible()) return;
      if (leftOpen) *leftOpen = true;
      dialog->reject();
    });
  });
}

// The parts of the font chooser that a user reaches.
inline QListView* FamilyList(QDialog& chooser) { return chooser.findChildren<QListView*>().at(0); }
inline QListView* StyleList(QDialog& chooser) { return chooser.findChildren<QListView*>().at(1); }
inline QLineEdit* SizeBox(QDialog& chooser) {
  for (QLineEdit* box : chooser.findChildren<QLineEdit*>())
    if (qobject_cast<const QIntValidator*>(box->validator())) return box;
  return nullptr;
}
// A click on the item of the list that reads text.
inline void ClickItem(QListView* list, const QString& text) {
  QModelIndexList found =
      list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
  if (found.isEmpty()) {
    ADD_FAILURE() << "no item " << text.toStdString();
    return;
  }
  list->scrollTo(found.front());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(found.front()).center());
}

inline QPushButton* ButtonOf(QDialog& dialog, const char* utf8Caption) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->isVisible() && button->text() == QString::fromUtf8(utf8Caption)) return button;
  return nullptr;
}
